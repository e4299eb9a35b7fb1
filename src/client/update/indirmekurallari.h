// The rules of the installer download, apart from its window.
#pragma once

#include <QLocale>
#include <QString>
#include <QUrl>

namespace guncelleme {

// The progress line: "Bilgi: %50,00  İndirilen: 1,50/3,00 Mb" — percent,
// downloaded and total megabytes with two decimals in the given locale's
// decimal separator, without digit grouping. Only for a known length.
QString IlerlemeMetni(qint64 okunan, qint64 toplam, const QLocale &yerel = QLocale());

// Why a finished answer must not be started as an installer; empty when it
// may. `duyurulan` is the announced length (-1 when none was announced,
// or when the body came compressed and its length cannot be compared).
QString BaslatmaEngeli(int durum, const QString &durumMetni, qint64 duyurulan, qint64 alinan);

// Where the installer is fetched from: the web host's "/exe/KorvelSetup.exe".
QUrl KurulumAdresi();
// Where it is saved: "KorvelSetup.exe" directly in the user's local data
// folder (XDG_DATA_HOME, ~/.local/share).
QString KurulumDosyasi();

}  // namespace guncelleme
