/*
 * Formats a job's outcome as a short two-line text and replaces the result file with it,
 * converting from UTF-8 only at the write.
 */
#include "exchange/command_line/job_result_file.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/utf8.h"
#include "scale/log/log_html.h"

namespace vendrok::exchange {

std::string fileNotFoundText(std::string_view fileName)
{
    return "не найден файл: " + std::string(fileName);
}

std::string jobResultPath(const std::string& jobFolder)
{
    return jobFolder + "CAS_Result.txt";
}

std::string jobResultFileText(const JobResult& result)
{
    // Cut while still UTF-8 and by characters, so a Cyrillic letter counts as one and is not
    // split.
    const std::string text(platform::utf8Left(result.text, kMaxJobResultText));
    return std::to_string(static_cast<int>(result.code)) + " // ошибка" + std::string(scale::kCrLf) + "\"" +
           text + "\" // описание" + std::string(scale::kCrLf);
}

bool writeJobResult(const std::string& path, const JobResult& result)
{
    return platform::writeFileAtomically(path, platform::toCp1251(jobResultFileText(result)));
}

} // namespace vendrok::exchange
