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
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::unique_ptr<QApplication> app;
std::unique_ptr<vendrok::app::TF_Search_Param> options;
std::filesystem::path pf9File;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = std::make_unique<QApplication>(*argc, *argv);
    options = std::make_unique<vendrok::app::TF_Search_Param>(nullptr);
    pf9File = std::filesystem::temp_directory_path() / ("fuzz_pf9_" + std::to_string(getpid()) + ".dat");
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
