// libFuzzer target: the dispatcher with every method handler and a real
// store (a small demo store in a temporary folder). Every body must be
// answered with a status, never with a crash, a leak or a hang.
#include "girdi.h"

#include "admin.h"
#include "guvenlik/girisfreni.h"
#include "guvenlik/yetkidenetimi.h"
#include "methods/kayit.h"
#include "ortam.h"
#include "protocol/dagitici.h"
#include "store/depo.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

ks::Dagitici *gDagitici = nullptr;
// Calls go without a session, with a dealer's (type 3) and with a
// representative's of every dealer (type 2), so the session and object
// checks are fuzzed along with the methods.
ks::IstekBilgisi gIstekler[3];

void sessiz(QtMsgType, const QMessageLogContext &, const QString &) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char ad[] = "korvel-fuzz";
    static char *argv[] = {ad, nullptr};
    static QGuiApplication app(argc, argv);   // documents are drawn with Qt Gui
    qInstallMessageHandler(sessiz);
    // The store lives until the process ends, as in the server: a static
    // would be destroyed after this thread's statement cache.
    static QTemporaryDir klasor;
    auto *depo = new ks::Depo(klasor.filePath(QStringLiteral("korvel.db")));
    ks::demoGerekirseOlustur(*depo, 200);
    auto *ortam = new ks::Ortam{*depo};
    auto *oturumlar = new ks::Oturumlar(*depo);
    ortam->oturumlar = oturumlar;
    ortam->girisFreni = new ks::GirisFreni;
    gDagitici = new ks::Dagitici;
    gDagitici->oturumlariKullan(oturumlar);
    gDagitici->denetciKur([depo](ks::Cagri &c) { ks::yetkiDenetle(depo->db(), c); });
    ks::metotlariKaydet(*gDagitici, *ortam);
    for (int tip : {3, 2}) {
        ks::Sorgu s(*depo, QStringLiteral("SELECT MIN(id) FROM kullanici WHERE tip = ? AND aktif <> 0"));
        s.bagla(tip).calistir();
        if (!s.sonraki() || s.deger(0).isNull())
            std::abort();
        gIstekler[tip == 3 ? 1 : 2].yetki = "Bearer " + oturumlar->ac(s.deger(0).toLongLong());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boy)
{
    const kf::Girdi g = kf::girdiOku(veri, boy);
    if (!g.metot || g.cevap)
        return 0;
    const ks::Cevap c = gDagitici->cagir(QString::fromLatin1(g.metot->ad), g.govde, gIstekler[boy % 3]);
    if (c.durum != 200 && c.durum != 400 && c.durum != 401 && c.durum != 403 && c.durum != 500)
        std::abort();
    return 0;
}
