#pragma once

#include <cstdint>
#include <string_view>

namespace vendrok::exchange {

// What the writers and the loader of the delimited data files share.

// The first field of a data line.
enum class RecordType : std::int32_t {
    Goods = 1,
    Message = 2,
    LinkParam = 3,
    ServerCommand = 4, // scale-server mode only; files prepared outside the program
    ServerMarkAll = 5, // scale-server mode only
    AdLines = 11,      // files prepared outside the program
};

// Comment lines begin with this.
inline constexpr std::string_view kCommentMark = "//";

// Connection-parameter lines are written "3; key; value;" whatever the field
// separator, and read back with ";" too.
inline constexpr std::string_view kLinkParamSeparator = ";";

// The keys of connection-parameter lines as written (read without regard to
// case).
namespace LinkKey {
inline constexpr std::string_view IpOrCom = "CAS_IP_or_COM";
inline constexpr std::string_view V15 = "CAS_V15";
inline constexpr std::string_view V16 = "CAS_V16";
inline constexpr std::string_view CL5000 = "CAS_CL5000";
inline constexpr std::string_view CL5000J = "CAS_CL5000J";
inline constexpr std::string_view CL5000JR = "CAS_CL5000JR";
inline constexpr std::string_view CL3000 = "CAS_CL3000";
inline constexpr std::string_view Number = "CAS_Number";
inline constexpr std::string_view Com = "CAS_COM";
inline constexpr std::string_view ComSpeed = "CAS_COM_Speed";
inline constexpr std::string_view Ethernet = "CAS_Ethernet";
inline constexpr std::string_view Port = "CAS_Port";
inline constexpr std::string_view TimeOut = "CAS_TimeOut";
inline constexpr std::string_view Rep = "CAS_Rep";
} // namespace LinkKey

// The comment lines of the connection-parameter block; a rewrite of a file's
// block finds the old one by them.
inline constexpr std::string_view kLinkBlockDescription = "// параметры связи: ";
inline constexpr std::string_view kLinkBlockNote =
    "// данные параметры должны использоваться при установке "
    "параметров связи в файлах автоматической загрузки/выгрузки";

} // namespace vendrok::exchange
