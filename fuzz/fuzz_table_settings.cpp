// The three settings files of a table window, as bytes from anywhere: the
// record of Prm_<name>.dat and the column layout of DBG_<name>.dat either
// decode into values that encode and decode to the same values, or are
// refused; PF9_<name>.dat, an INI file, is read by the search-options window,
// which never fails on it.
#include "app/table_window/grid_layout_file.h"
#include "app/table_window/search_params_record.h"
#include "app/table_window/tf_search_param.h"

#include "platform/atomic_file.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Made once and kept to the end of the process: the application must
// outlive every widget, and neither is taken down at exit.
int appArgc = 1;
char appName[] = "fuzz_table_settings";
char* appArgv[] = {appName, nullptr};
vendrok::app::TF_Search_Param* options = nullptr;
std::filesystem::path pf9File;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(appArgc, appArgv);
    options = new vendrok::app::TF_Search_Param(nullptr);
    pf9File = std::filesystem::temp_directory_path() / ("fuzz_pf9_" + std::to_string(getpid()) + ".dat");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove(pf9File, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vendrok::app;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    if (const auto record = decodeSearchParams(bytes)) {
        const std::string written = encodeSearchParams(*record);
        if (written.size() != kSearchParamsSize || decodeSearchParams(written) != record)
            std::abort();
    }
    if (const auto columns = decodeGridLayout(bytes)) {
        if (decodeGridLayout(encodeGridLayout(*columns)) != columns)
            std::abort();
    }
    if (vendrok::platform::writeFileAtomically(pf9File.string(), bytes))
        options->restoreFrom(pf9File);
    return 0;
}
