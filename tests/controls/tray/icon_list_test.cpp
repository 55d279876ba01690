/*
 * Drives TIconList through three concerns: change reporting, entry bookkeeping and streaming.
 * Edits are counted through a spy on OnChange, and positions are checked after each insert, move
 * or replacement. For streaming, readIconStream and writeIconStream look at the raw entries next
 * to the list's own SaveToStream and LoadFromStream, while le32 builds damaged streams by hand.
 * Errors are expected as ControlError with the list left as it was.
 */
#include "controls/tray/icon_list.h"
#include "controls/tray/icon_stream.h"
#include "platform/ui/control_error.h"

#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::readIconStream;
using vendrok::controls::TIconList;
using vendrok::controls::writeIconStream;

QIcon colouredIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Low byte first, as the stream stores its numbers. The shift is done on the unsigned value so
// negative input has defined bits: -5 becomes FB FF FF FF.
QByteArray le32(std::int32_t v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return b;
}

TEST(IconList, ChangesAreReportedOncePerUpdate)
{
    TIconList list;
    QSignalSpy changes(&list, &TIconList::OnChange);
    list.Add(colouredIcon(Qt::red));
    list.Add(QIcon());
    EXPECT_EQ(changes.count(), 2);

    list.BeginUpdate();
    list.Add(colouredIcon(Qt::green));
    list.ExchangeIcons(0, 2);
    list.BeginUpdate();
    // The list is green, empty, red after the exchange, so this removes the empty entry and two
    // remain.
    list.Delete(1);
    // Closes only the inner of two nested updates; the report waits for the outer EndUpdate.
    list.EndUpdate();
    EXPECT_EQ(changes.count(), 2) << "nothing while an update is under way";
    list.EndUpdate();
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(list.Count(), 2);

    list.Clear();
    EXPECT_EQ(changes.count(), 4) << "clearing reports once";
    EXPECT_EQ(list.Count(), 0);
}

TEST(IconList, EntriesAreCopiesFoundByIndexOf)
{
    TIconList list;
    const QIcon red = colouredIcon(Qt::red);
    const QIcon green = colouredIcon(Qt::green);
    list.Add(red);
    list.Put(1, green); // at the end: appends
    // Shifts the others up: the order is now empty, red, green, which the two lookups below rely
    // on.
    list.Insert(0, QIcon());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf(green), 2);
    EXPECT_EQ(list.IndexOf(QIcon()), 0);
    list.Move(2, 0);
    EXPECT_EQ(list.IndexOf(green), 0);
    EXPECT_EQ(list.IndexOf(colouredIcon(Qt::blue)), -1);
    EXPECT_THROW(list.Get(3), vendrok::ui::ControlError);
    // With three entries, index 3 would still append; 5 would leave a gap and is refused.
    EXPECT_THROW(list.Put(5, red), vendrok::ui::ControlError);
    EXPECT_THROW(list.AddResource(QStringLiteral(":/no/such/icon.ico")), vendrok::ui::ControlError);
    EXPECT_EQ(list.Count(), 3);

    TIconList copy;
    copy.Assign(&list);
    EXPECT_FALSE(copy.DiffersFrom(&list));
    copy.Put(0, red);
    EXPECT_TRUE(copy.DiffersFrom(&list));
    EXPECT_TRUE(copy.DiffersFrom(nullptr));
    // Assigning a null list empties the copy, which the next check depends on.
    copy.Assign(static_cast<const TIconList*>(nullptr));
    EXPECT_FALSE(copy.DiffersFrom(nullptr)) << "an empty list without ancestor is not written";
}

TEST(IconList, StreamKeepsEmptyEntriesAndIconsThroughARoundTrip)
{
    TIconList list;
    list.Add(colouredIcon(Qt::red));
    list.Add(QIcon());
    const QByteArray stream = list.SaveToStream();
    const auto files = readIconStream(stream);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 2u);
    EXPECT_FALSE((*files)[0].isEmpty());
    EXPECT_TRUE((*files)[1].isEmpty()) << "an empty entry is written with size 0";

    TIconList loaded;
    loaded.LoadFromStream(stream);
    ASSERT_EQ(loaded.Count(), 2);
    // The centre pixel is enough, because each test icon is one solid colour.
    EXPECT_EQ(loaded.Get(0).pixmap(16, 16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
    EXPECT_TRUE(loaded.Get(1).isNull());
    EXPECT_EQ(loaded.SaveToStream(), stream) << "read entries are written back as they came";
}

TEST(IconList, ADamagedStreamLeavesTheListAsItWas)
{
    TIconList list;
    list.Add(colouredIcon(Qt::red));
    struct Case {
        const char* what;
        QByteArray stream;
    };
    // The explicit length 2 keeps the zero byte, which would otherwise end the string. The later
    // cases break a promise made by a number: a count of 2 followed by one size, or a size of 100
    // followed by 10 bytes.
    for (const Case& c : {Case{"too short for the count", QByteArray("\x01\x00", 2)},
                          Case{"negative count", le32(-1)}, Case{"missing entry", le32(2) + le32(0)},
                          Case{"entry longer than the stream", le32(1) + le32(100) + QByteArray(10, 'x')},
                          Case{"no icon in the bytes", le32(1) + le32(4) + QByteArray("abcd")}}) {
        EXPECT_THROW(list.LoadFromStream(c.stream), vendrok::ui::ControlError) << c.what;
        EXPECT_EQ(list.Count(), 1) << c.what;
    }
    // Sizes below 0 are empty entries as well.
    list.LoadFromStream(le32(2) + le32(0) + le32(-5));
    EXPECT_EQ(list.Count(), 2);
    // Twelve bytes: the count, then a zero size for each of the two entries.
    EXPECT_EQ(writeIconStream({QByteArray(), QByteArray()}), le32(2) + le32(0) + le32(0));
}

} // namespace
