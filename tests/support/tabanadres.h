// Where a test server answers. The server tests run a second time over
// HTTPS (KORVEL_TEST_TLS=1): the servers then serve with a certificate made
// by openssl for 127.0.0.1, which the test process trusts.
#pragma once

#include <QString>
#include <string>

namespace kt {

bool tlsTesti();
// "https://127.0.0.1:PORT" over HTTPS, "http://127.0.0.1:PORT" otherwise:
// what httplib::Client takes.
std::string taban(int port);

// The certificate and key of the run (made on first use); empty without TLS.
QString tlsSertifikasi();
QString tlsAnahtari();

}  // namespace kt
