// The system's messages for the failures a file write meets, in Russian in
// every locale: a full disk, a read-only file system or a folder standing
// where a file should be reads as what it is, not as a bare number.

#include "scale/link/system_error_text.h"

#include <gtest/gtest.h>

namespace {

using vendrok::scale::FileWriteErrorText;
using vendrok::scale::SystemErrorText;

TEST(SystemErrorText, TheFileSystemsFailures)
{
    // The codes as this system numbers them.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {28, "На устройстве не осталось свободного места."},
        {122, "Превышена дисковая квота."},
        {30, "Файловая система доступна только для чтения."},
        {20, "Это не каталог."},
        {21, "Это каталог."},
        {13, "Отказано в доступе."},
        {1, "Отказано в доступе."},
        {5, "Ошибка ввода-вывода."},
        {36, "Слишком длинное имя файла."},
        {24, "Слишком много открытых файлов."},
        {23, "Слишком много открытых файлов."},
        {27, "Файл слишком велик."},
        {40, "Слишком много уровней символьных ссылок."},
        {17, "Файл существует."},
        {39, "Каталог не пуст."},
        {18, "Неверная ссылка между устройствами."},
        {26, "Текстовый файл занят."},
        {2, "Не удается найти указанный файл."},
        // One the table lacks still says which it was.
        {4095, "Системная ошибка 4095."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemErrorText(c.code), c.text) << c.code;
}

TEST(SystemErrorText, TheLineOfAFileThatCouldNotBeWritten)
{
    EXPECT_EQ(
        FileWriteErrorText("/opt/vendrok/CAS_Res.html", 28),
        "Ошибка записи файла: \"/opt/vendrok/CAS_Res.html\": На устройстве не осталось свободного места.");
    // A failure that left no code is no success.
    EXPECT_EQ(FileWriteErrorText("товар.txt", 0), "Ошибка записи файла: \"товар.txt\": Ошибка ввода-вывода.");
}

} // namespace
