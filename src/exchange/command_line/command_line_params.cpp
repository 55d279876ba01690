/*
 * Turns the program's parameters into one job record in a single pass from left to right. The loop
 * and the range reader share one cursor, so numbers taken by a range option never come back as a
 * position or a file. Whatever no option claims is tried as both. The combination is checked only
 * after the last parameter.
 */
#include "exchange/command_line/command_line_params.h"

#include "exchange/data_format/field_conversion.h"
#include "platform/text_utils.h"

#include <filesystem>

namespace vendrok::exchange {
namespace {

constexpr std::int32_t kMaxScalePosition = 255;

// A parameter past the last one reads as empty.
class ParamReader {
public:
    explicit ParamReader(std::span<const std::string> params) : params_(params) {}
    bool atEnd() const { return next_ >= params_.size(); }
    std::string NextParam() { return atEnd() ? std::string() : platform::trim(params_[next_++]); }
    std::int32_t nextNumber() { return integerOrNothing(NextParam()).value_or(-1); }

private:
    std::span<const std::string> params_;
    std::size_t next_ = 0;
};

// "/DG" or "/DM" and its two numbers.
void readRange(ParamReader& reader, std::int32_t& from, std::int32_t& to, std::uint8_t& valid)
{
    // Both parameters are consumed whatever they hold: in "/DG 5 /L" the "/L" becomes the upper
    // bound, reads as -1, and selects no mode.
    from = reader.nextNumber();
    to = reader.nextNumber();
    valid = from > 0 && to > 0 && from < to;
}

bool namesDataFile(const std::string& param)
{
    if (param.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path path(param);
    if (std::filesystem::is_regular_file(path, ec))
        return true;
    // A range job's output need not exist yet, so an existing folder is enough; a bare name has no
    // folder part and passes only as an existing file.
    const std::string folder = jobFolderOf(param);
    return !folder.empty() && !std::filesystem::is_directory(path, ec) &&
           std::filesystem::is_directory(folder, ec);
}

} // namespace

std::string jobFolderOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

T_Param parseJobParams(std::span<const std::string> params)
{
    T_Param job;
    ParamReader reader(params);
    while (!reader.atEnd()) {
        const std::string p = reader.NextParam();
        const std::string option = platform::upperCase(p);
        if (option == "/L") {
            job.Mode = JobMode::Load;
        } else if (option == "/DG") {
            readRange(reader, job.GoodsFrom, job.GoodsTo, job.GoodsValid);
            job.Mode = JobMode::Range;
        } else if (option == "/DM") {
            readRange(reader, job.MessagesFrom, job.MessagesTo, job.MessagesValid);
            job.Mode = JobMode::Range;
        } else {
            const auto number = integerOrNothing(p);
            // The first position stays: 3 gives index 2, and a later 7 changes nothing.
            if (job.ScaleIndex == -1 && number && *number >= 1 && *number <= kMaxScalePosition)
                job.ScaleIndex = *number - 1;
            if (namesDataFile(p))
                job.FileName = p;
        }
    }
    const bool rangeGiven = job.GoodsValid || job.MessagesValid;
    // A usable range without a file cancels the job even when a later "/L" set the mode; "/L"
    // without any range stays active with no file.
    if ((rangeGiven && job.FileName.empty()) || (job.Mode == JobMode::Range && !rangeGiven))
        job.Mode = JobMode::None;
    job.Active = job.Mode != JobMode::None;
    return job;
}

} // namespace vendrok::exchange
