/*
 * Maps errno values to fixed Russian sentences through one switch, and wraps such a sentence with
 * a file name for failed writes. Neither function reads errno itself or keeps state, so the caller
 * passes in the code it saved. The serial port and TCP client build their failure texts from the
 * same table.
 */
#include "scale/link/system_error_text.h"

#include <cerrno>

namespace vendrok::scale {

std::string SystemErrorText(int code)
{
    switch (code) {
    case 0:
        return "Операция успешно завершена.";
    // SerialPort::open turns ENXIO and ENODEV into ENOENT, so a port that is missing at open gets
    // this text, not the next one.
    case ENOENT:
        return "Не удается найти указанный файл.";
    case ENODEV:
    case ENXIO:
        return "Устройство не найдено.";
    case EACCES:
    case EPERM:
        return "Отказано в доступе.";
    case EBUSY:
        return "Устройство занято.";
    case EIO:
        return "Ошибка ввода-вывода.";
    case EINVAL:
        return "Неверный параметр.";
    case ENOTTY:
        return "Устройство не является последовательным портом.";
    case EMFILE:
    case ENFILE:
        return "Слишком много открытых файлов.";
    case ENOMEM:
    case ENOBUFS:
        return "Недостаточно памяти для выполнения операции.";
    // EWOULDBLOCK has the same value as EAGAIN on Linux, so a second label for it would not
    // compile. A serial send whose buffer did not drain in time ends here.
    case EAGAIN:
        return "Ресурс временно недоступен.";
    case EINTR:
        return "Операция прервана.";
    case ECONNREFUSED:
        return "Подключение не установлено, конечный компьютер отверг запрос на подключение.";
    case ECONNRESET:
        return "Удаленный хост принудительно разорвал существующее подключение.";
    case ECONNABORTED:
        return "Программа на компьютере разорвала установленное подключение.";
    case EPIPE:
    // TMySock passes EPIPE when recv returns 0 bytes, so an orderly close by the scale reads as
    // this sentence.
    case ESHUTDOWN:
        return "Подключение было закрыто.";
    case ENOTCONN:
        return "Сокет не подключен.";
    // A TCP send that waited in vain for buffer room also reports this code, not only a connect.
    case ETIMEDOUT:
        return "Превышено время ожидания подключения.";
    case EHOSTUNREACH:
        return "Узел недоступен.";
    case ENETUNREACH:
        return "Сеть недоступна.";
    case ENETDOWN:
        return "Сеть не работает.";
    case EADDRNOTAVAIL:
        return "Требуемый адрес недоступен.";
    case EAFNOSUPPORT:
    case EPROTONOSUPPORT:
        return "Протокол не поддерживается.";
    // What a file write, copy or rename meets, in the words of a
    // Russian-language system.
    case ENOSPC:
        return "На устройстве не осталось свободного места.";
    case EDQUOT:
        return "Превышена дисковая квота.";
    case EROFS:
        return "Файловая система доступна только для чтения.";
    case ENOTDIR:
        return "Это не каталог.";
    case EISDIR:
        return "Это каталог.";
    case ENAMETOOLONG:
        return "Слишком длинное имя файла.";
    case EFBIG:
        return "Файл слишком велик.";
    case ELOOP:
        return "Слишком много уровней символьных ссылок.";
    case EEXIST:
        return "Файл существует.";
    case ENOTEMPTY:
        return "Каталог не пуст.";
    case EXDEV:
        return "Неверная ссылка между устройствами.";
    case ETXTBSY:
        return "Текстовый файл занят.";
    default:
        // The number keeps an unlisted code traceable: EBADF, set when a closed serial port is
        // used, is 9 on Linux and gives "Системная ошибка 9."
        return "Системная ошибка " + std::to_string(code) + ".";
    }
}

std::string FileWriteErrorText(std::string_view fileName, int code)
{
    // Code 0 is replaced before the lookup, otherwise the line would announce a write error and
    // then end with the success text.
    return "Ошибка записи файла: \"" + std::string(fileName) +
           "\": " + SystemErrorText(code != 0 ? code : EIO);
}

} // namespace vendrok::scale
