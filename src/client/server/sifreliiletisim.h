// HTTPS towards the application server. The scheme of the compiled or
// overridden server address decides ("https://b2b.example:9090"); the
// server's certificate is checked against the system's trusted
// certificates, or against the CA file named at build time.
#pragma once

#include <QString>

// True when the server address (KORVEL_SERVER, else the compiled one)
// starts with "https://".
bool SifreliSunucu();
// The CA certificate file named at build time; empty for the system store.
QString GuvenilenSertifikalar();
