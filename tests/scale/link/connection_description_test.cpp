/*
 * Checks the one-line connection text GetDescCas builds, comparing it whole so that order, spacing
 * and the closing semicolon count. Model and link decide which parts appear.
 */
#include "scale/link/connection_description.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::scale;

// The fixed numbers all differ, so a value printed in the wrong place shows up.
ConnectionParams params(std::optional<ScaleModel> model, LinkKind link, std::string address)
{
    ConnectionParams p;
    p.Model = model;
    p.Link = link;
    p.CAS_IP_or_COM = std::move(address);
    p.CAS_Port = 5001;
    p.CAS_Number = 3;
    p.CAS_TimeOut = 1500;
    // An index: 2 reads as 9600 for LP15 but 19200 for LP16 and CL5000.
    p.CAS_COM_Speed = 2;
    p.CAS_Rep = 4;
    p.CAS_Department = 7;
    return p;
}

// With neither model nor link, the text starts with a bare semicolon and drops the address.
TEST(ConnectionDescription, OneLinePerModelAndLink)
{
    EXPECT_EQ(GetDescCas(params(ScaleModel::LP16, LinkKind::Tcp, " 10.0.0.5 ")),
              "протокол v.1.6; IP адрес 10.0.0.5; порт 5001; № весов 3; таймаут 1500; повторов 4;");
    // LP15 leaves out the scale number.
    EXPECT_EQ(GetDescCas(params(ScaleModel::LP15, LinkKind::Serial, "COM2")),
              "протокол v.1.5; порт COM2; скорость 9600; таймаут 1500; повторов 4;");
    EXPECT_EQ(GetDescCas(params(ScaleModel::LP16, LinkKind::Serial, "3")),
              "протокол v.1.6; порт 3; скорость 19200; № весов 3; таймаут 1500; повторов 4;");
    // CL models name the department after the model and again after the address.
    EXPECT_EQ(
        GetDescCas(params(ScaleModel::CL5000, LinkKind::Serial, "COM1")),
        "протокол CL5000; порт COM1; скорость 19200; отдел 7; отдел 7; № весов 3; таймаут 1500; повторов 4;");
    // Over TCP the second department follows the port.
    EXPECT_EQ(GetDescCas(params(ScaleModel::CL3000, LinkKind::Tcp, "192.168.0.9")),
              "протокол CL3000; отдел 7; IP адрес 192.168.0.9; порт 5001; отдел 7; № весов 3; таймаут 1500; "
              "повторов 4;");
    // Nothing chosen, as a data file may leave it.
    EXPECT_EQ(GetDescCas(params(std::nullopt, LinkKind::None, "x")),
              "; № весов 3; таймаут 1500; повторов 4;");
}

} // namespace
