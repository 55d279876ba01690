/*
 * Writes byte strings to a temporary file and checks the lines DataFileReader returns from it.
 * linesOf runs the same bytes through open and through openBytes, so each expectation built on it
 * covers both ways in. A false from next ends the reading loop at the end of the data and on an
 * error alike, so failed has to be asked afterwards to tell the two apart.
 */
#include "exchange/data_format/data_file_reader.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using vendrok::exchange::DataFileReader;

std::vector<std::string> readAll(const std::string& path, DataFileReader& reader)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(reader.open(path));
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> linesOf(std::string_view bytes)
{
    vendrok::test::TempDir dir;
    const auto path = (dir / "f.txt").string();
    EXPECT_TRUE(vendrok::platform::writeFileAtomically(path, bytes));
    DataFileReader reader;
    auto lines = readAll(path, reader);
    EXPECT_FALSE(reader.failed());

    // Bytes read beforehand give the same lines.
    DataFileReader fromBytes;
    fromBytes.openBytes(bytes);
    std::vector<std::string> same;
    for (std::string line; fromBytes.next(line);)
        same.push_back(line);
    EXPECT_FALSE(fromBytes.failed());
    EXPECT_EQ(same, lines);
    EXPECT_EQ(fromBytes.fileSize(), bytes.size());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(DataFileReader, EveryKindOfLineBreak)
{
    EXPECT_EQ(linesOf(""), Lines{});
    EXPECT_EQ(linesOf("a"), Lines{"a"});
    EXPECT_EQ(linesOf("a\r\n"), Lines{"a"});
    EXPECT_EQ(linesOf("\r\n"), Lines{""});
    EXPECT_EQ(linesOf("a\rb\nc\r\nd"), (Lines{"a", "b", "c", "d"}));
    // LF followed by CR counts as two breaks, unlike CR LF, so an empty line stands between a and
    // b.
    EXPECT_EQ(linesOf("a\n\rb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(linesOf("a\r\r\nb\n\n"), (Lines{"a", "", "b", ""}));
    // The explicit length 7 keeps the zero byte in the text; built from a plain C string it would
    // end after the a.
    EXPECT_EQ(linesOf(std::string("a\0b\tc\xff\x98", 7) + "\r\n"), Lines{std::string("a\0b\tc\xff\x98", 7)});
}

TEST(DataFileReader, BreaksAcrossBufferBoundaries)
{
    // CR as the last byte of one buffer, LF as the first of the next, and a
    // line longer than the buffer.
    const std::string first(64 * 1024 - 1, 'x');
    const std::string longLine(200 * 1024, 'y');
    // first is 65535 bytes long, which makes CR byte 65536 and puts LF at the start of the next 64
    // KB.
    EXPECT_EQ(linesOf(first + "\r\n" + longLine + "\r\nz"), (Lines{first, longLine, "z"}));
}

TEST(DataFileReader, MissingFileAndFolderAreFailures)
{
    vendrok::test::TempDir dir;
    DataFileReader missing;
    EXPECT_FALSE(missing.open((dir / "none.txt").string()));
    EXPECT_EQ(missing.errorCode(), ENOENT);

    DataFileReader folder;
    // Opening a folder succeeds; EISDIR comes up only when next tries to read from it.
    ASSERT_TRUE(folder.open(dir.path().string()));
    std::string line;
    EXPECT_FALSE(folder.next(line));
    EXPECT_TRUE(folder.failed());
    EXPECT_EQ(folder.errorCode(), EISDIR);
}

} // namespace
