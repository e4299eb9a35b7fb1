// The grid widget; see izgara.h.
#include "izgara.h"

#include "izgaraalt.h"
#include "izgarabaslik.h"
#include "izgaracizici.h"
#include "izgarafiltre.h"
#include "izgaragrup.h"
#include "kolonsigdirma.h"
#include "mesajgoster.h"
#include "verimodeli.h"
#include "veriseti.h"
#include "xlsyazici.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace kt {

namespace {

// Best fit measures at most the first 1000 filtered rows, so a very large dataset is sized from a
// sample. One cell's text can add at most 600 px; the header text can still make the column wider
// than that.
constexpr int kEnIyiOrnek = 1000;   // rows measured for best fit
constexpr int kEnIyiEnCok = 600;
// Padding added to a measured text width by KolonTabani: 2 * 5 + 2 = 12 px for a cell, 5 + 6 + 3 =
// 14 px for a footer summary.
constexpr int kHucreBosluk = 2 * 5 + 2;   // cell text padding and the cell line
constexpr int kAltBosluk = 5 + 6 + 3;     // footer text padding and its frame

// Search key: lower case with the Turkish rules, and the four i's made one,
// so "I", "ı", "İ" and "i" all match each other as users expect.
QString aramaAnahtari(const QString &s)
{
    // The locale is built once and reused on every keystroke. Worked example: "IŞIK" lowers with
    // the Turkish rules to "ışık", and the replace below makes it "işik", so typing "işi" or "IŞI"
    // finds it.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QString k = tr.toLower(s);
    k.replace(QChar(0x0131), u'i');   // ı
    k.remove(QChar(0x0307));          // the dot left by İ
    return k;
}

// The drawings shown as icons, not text. ExcelAktar writes a column's description for their codes
// instead of the raw value.
bool simgeli(Cizim c) { return c == Cizim::Durum || c == Cizim::EvetHayir || c == Cizim::ResimIsareti; }

}  // namespace

// The view itself: forwards typing and clicks to the grid first.
class IzgaraTablo : public QTableView {
public:
    // The grid is both the parent and the receiver of forwarded events. The pointer is not owned
    // here.
    explicit IzgaraTablo(Izgara *izgara) : QTableView(izgara), izgara_(izgara) {}

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // tusaBas returns true when it used the key (group header keys, Enter, incremental
        // search). Only otherwise does the default cell navigation run.
        if (!izgara_->tusaBas(e))
            QTableView::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // fareyeBas always clears the search first. It takes only a left click near the left edge
        // of a group header; every other click keeps the default selection behaviour.
        if (!izgara_->fareyeBas(e))
            QTableView::mousePressEvent(e);
    }

private:
    Izgara *izgara_;
};

Izgara::Izgara(QWidget *parent) : QWidget(parent)
{
    // Models are chained as VeriModeli (dataset rows) → IzgaraFiltreModeli (filters, order) →
    // IzgaraGrupModeli (group headers) → view. A row therefore has three numbers: data row, filter
    // row and view row. SatiraGit and ArtimliAra map between them.
    model_ = new VeriModeli(this);
    filtre_ = new IzgaraFiltreModeli(this);
    filtre_->setSourceModel(model_);
    grup_ = new IzgaraGrupModeli(this);
    grup_->setSourceModel(filtre_);

    tablo_ = new IzgaraTablo(this);
    // Header, row indicator and cell painter hold a pointer to stil_ and read it while painting.
    // StilAyarla overwrites stil_ in place, so these pointers stay valid.
    baslik_ = new IzgaraBasligi(&stil_, tablo_);
    gosterge_ = new SatirGostergesi(&stil_, tablo_);
    tablo_->setHorizontalHeader(baslik_);
    tablo_->setVerticalHeader(gosterge_);
    // The painter reads kolonlar_ through a pointer. KolonlariKur move-assigns into the same
    // member, so the address it holds never changes.
    cizici_ = new IzgaraCizici(&kolonlar_, &stil_, this);
    tablo_->setItemDelegate(cizici_);
    tablo_->setModel(grup_);
    tablo_->setShowGrid(false);
    tablo_->setWordWrap(true);
    tablo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo_->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tablo_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    tablo_->setCornerButtonEnabled(false);
    // Tab leaves the grid instead of stepping between cells.
    tablo_->setTabKeyNavigation(false);
    baslik_->setSectionsMovable(false);
    baslik_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Widths come only from KolonlariKur, best fit and the fitting methods; a stretched last
    // section would override them.
    baslik_->setStretchLastSection(false);

    // The corner above the row indicator opens the quick column chooser.
    tablo_->setCornerButtonEnabled(true);
    // The first button child of the table is its corner button. It is detached from the table's
    // own click handling and painted by eventFilter. A click opens the column chooser just below
    // it, but only when the style allows a chooser.
    if (auto *kose = tablo_->findChild<QAbstractButton *>()) {
        kose_ = kose;
        disconnect(kose, nullptr, tablo_, nullptr);
        kose->setToolTip(QStringLiteral("Kolonlar"));
        kose->installEventFilter(this);
        connect(kose, &QAbstractButton::clicked, this, [this]() {
            if (stil_.kolonSecici)
                KolonSeciciGoster(kose_->mapToGlobal(QPoint(0, kose_->height())));
        });
    }

    // The footer sits under the table. The table's stretch factor of 1 gives it all the extra
    // height.
    alt_ = new IzgaraAltBilgi(tablo_, &stil_, this);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(tablo_, 1);
    dikey->addWidget(alt_);

    // The label is a child of the viewport, so it floats over the rows. ArtimliAra and resizeEvent
    // keep it at the bottom left.
    aramaEtiketi_ = new QLabel(tablo_->viewport());
    aramaEtiketi_->hide();

    // Zero-interval single-shot timers merge bursts. Many altBilgiPlanla calls during one pass of
    // the event loop lead to one footer computation. Likewise, a run of cursor moves leads to a
    // single focus move once control returns to the loop.
    altBilgiZamani_.setSingleShot(true);
    altBilgiZamani_.setInterval(0);
    connect(&altBilgiZamani_, &QTimer::timeout, this, [this]() { altBilgiHesapla(); });
    imlecZamani_.setSingleShot(true);
    imlecZamani_.setInterval(0);
    connect(&imlecZamani_, &QTimer::timeout, this, [this]() { imleciTakipEt(); });

    // Every focus change goes through odakDegisti, which may move the dataset's cursor along.
    connect(tablo_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &s) { odakDegisti(s); });
    // Double click toggles a group header. On a data row it emits the dataset row, not the view
    // row. Any other row kind is ignored.
    connect(tablo_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const int tur = i.data(SatirTuruRolu).toInt();
        if (tur == GrupBasligi)
            grup_->grupAcKapat(i.row());
        else if (tur == VeriSatiri)
            emit satirCiftTiklandi(i.data(VeriSatiriRolu).toInt());
    });
    // The click is ignored when sorting is off, out of range or on a field-less column. Clicking
    // the sorted column again flips the direction, and a new column starts ascending. Example:
    // clicking column 2 twice sorts it ascending, then descending.
    connect(baslik_, &QHeaderView::sectionClicked, this, [this](int c) {
        if (!stil_.siralama || c < 0 || c >= kolonlar_.size() || kolonlar_[c].alan.isEmpty())
            return;
        if (siraKolonu_ == c)
            siraYonu_ = siraYonu_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            siraYonu_ = Qt::AscendingOrder;
        siraKolonu_ = c;
        siralamaUygula();
    });
    connect(baslik_, &IzgaraBasligi::filtreTiklandi, this, &Izgara::filtreListesiAc);
    connect(baslik_, &QWidget::customContextMenuRequested, this, &Izgara::baslikMenusu);
    // The dataset's cursor moved. This is ignored when the grid is not following it, or when the
    // grid itself is writing the cursor (odakYaziliyor_). Without that guard, odakDegisti and this
    // handler would chase each other. The target is applied later by imlecZamani_.
    connect(model_, &VeriModeli::imlecSatiri, this, [this](int s) {
        if (!imleciIzle_ || odakYaziliyor_)
            return;
        imlecHedefi_ = s;
        imlecZamani_.start();
    });

    // Anything that changes rows or values: footer again, spans again.
    auto degisti = [this]() { altBilgiPlanla(); };
    // The order matters after a reset. Automatic columns come first, because they may rebuild the
    // column list. Then come alignments from field types, group header spans and the footer. Then
    // first-time best fit runs, then widths grow for wider new values, and finally focus follows
    // the cursor.
    connect(grup_, &QAbstractItemModel::modelReset, this, [this]() {
        otomatikKolonlar();
        hizalariCoz();
        spanlariKur();
        altBilgiPlanla();
        ilkGenislikler();
        tabanlariKoru();
        // Follows the cursor at once rather than by timer, so that the check for a missing focus
        // below sees the restored row.
        if (imleciIzle_ && ds_ && ds_->Active() && ds_->imlec() >= 0) {
            imlecHedefi_ = ds_->imlec();
            imleciTakipEt();
        }
        // The focused row may have been filtered away: focus the first one, so
        // the keyboard and the dataset's cursor stay on a shown row.
        if (!tablo_->currentIndex().isValid())
            for (int r = 0; r < grup_->rowCount(); ++r)
                if (grup_->index(r, 0).data(SatirTuruRolu).toInt() == VeriSatiri) {
                    // Focuses the first data row in view order, skipping group header rows.
                    SatiraGit(grup_->index(r, 0).data(VeriSatiriRolu).toInt());
                    if (imleciIzle_ && ds_ && ds_->State() == VeriSeti::Durum::Gezinme)
                        ds_->SetRecNo(OdakSatiri() + 1);
                    break;
                }
    });
    // Layout changes, inserts and removals shift group header rows, so the spans are rebuilt. A
    // value change only needs the footer again.
    connect(grup_, &QAbstractItemModel::layoutChanged, this, [this]() {
        spanlariKur();
        altBilgiPlanla();
    });
    connect(grup_, &QAbstractItemModel::rowsInserted, this, [this]() {
        spanlariKur();
        altBilgiPlanla();
    });
    connect(grup_, &QAbstractItemModel::rowsRemoved, this, [this]() {
        spanlariKur();
        altBilgiPlanla();
    });
    connect(grup_, &QAbstractItemModel::dataChanged, this, degisti);

    // Runs last because stiliUygula touches the search label and the footer, which must exist by
    // now.
    stiliUygula();
}

Izgara::~Izgara() = default;

QTableView *Izgara::Tablo() const { return tablo_; }
QAbstractItemModel *Izgara::GorunumModeli() const { return grup_; }

// ---- configuration ----------------------------------------------------------

void Izgara::KolonlariKur(QVector<IzgaraKolonu> kolonlar)
{
    // An empty list means automatic columns: otomatikKolonlar builds one column per dataset field
    // once a dataset is bound.
    otomatik_ = kolonlar.isEmpty();
    kolonlar_ = std::move(kolonlar);
    QStringList alanlar, basliklar;
    QVector<OzetTuru> ozetler;
    QStringList ozetBicimleri;
    for (const IzgaraKolonu &k : kolonlar_) {
        // A field-less column still needs a name for the model's column list.
        alanlar << (k.alan.isEmpty() ? QString() : k.alan);
        basliklar << k.baslik;
        ozetler << k.ozet;
        ozetBicimleri << k.ozetBicimi;
    }
    // New columns invalidate every column index held by sorting, filters and grouping. All of them
    // are cleared before the model gets the new columns.
    siraKolonu_ = -1;
    filtre_->filtreleriTemizle();
    filtre_->siralamaAyarla(-1, -1, Qt::AscendingOrder);
    grup_->grupKolonuAyarla(-1);
    if (kolonlar_.isEmpty())
        model_->kolonlariAyarla({}, {});
    else
        model_->kolonlariAyarla(alanlar.isEmpty() ? QStringList{QString()} : alanlar, basliklar);
    grup_->ozetleriAyarla(ozetler, ozetBicimleri);
    // Clearing genislikVerildi_ lets ilkGenislikler best-fit again when rows arrive. -1 forgets a
    // weighted fitting width, so tabanlariKoru grows columns one by one until AgirlikliSigdir runs
    // again.
    genislikVerildi_ = false;
    agirlikliGenislik_ = -1;
    for (int i = 0; i < kolonlar_.size(); ++i) {
        tablo_->setColumnHidden(i, !kolonlar_[i].gorunur);
        // A column without a declared width gets 100 px until best fit measures it.
        baslik_->resizeSection(i, kolonlar_[i].genislik > 0 ? kolonlar_[i].genislik : 100);
    }
    baslik_->filtreliKolonlar({});
    baslik_->siralamaGoster(-1, Qt::AscendingOrder);
    hizalariCoz();
    ilkGenislikler();
    altBilgiPlanla();
}

// Rebuilds only when the field count or any field name, in order, differs. Reopening the same
// query thus keeps the user's widths and hidden columns.
void Izgara::otomatikKolonlar()
{
    if (!otomatik_ || !ds_)
        return;
    bool ayni = kolonlar_.size() == ds_->FieldCount();
    for (int i = 0; ayni && i < kolonlar_.size(); ++i)
        ayni = kolonlar_[i].alan == ds_->Fields(i).FieldName();
    if (ayni)
        return;
    QVector<IzgaraKolonu> k;
    for (int i = 0; i < ds_->FieldCount(); ++i)
        k.push_back(IzgaraKolonu(ds_->Fields(i).FieldName(), ds_->Fields(i).FieldName()));
    KolonlariKur(std::move(k));
    // KolonlariKur clears the flag for a non-empty list. It is set again so later datasets with
    // other fields still rebuild the columns.
    otomatik_ = true;
}

// Numeric field types are right aligned. The numeric flag is passed only for columns drawn as
// plain text. A column without a field (alanNo < 0) stays left aligned.
void Izgara::hizalariCoz()
{
    QVector<Qt::Alignment> h;
    QVector<bool> sayilar;
    for (int c = 0; c < kolonlar_.size(); ++c) {
        const int alan = model_->alanNo(c);
        bool sayi = false;
        if (ds_ && alan >= 0) {
            switch (ds_->Fields(alan).DataType()) {
            case kw::KolonTipi::Int32:
            case kw::KolonTipi::Int64:
            case kw::KolonTipi::Double:
            case kw::KolonTipi::Currency:
                sayi = true;
                break;
            default:
                break;
            }
        }
        h << (sayi ? Qt::AlignRight : Qt::AlignLeft);
        sayilar << (sayi && kolonlar_[c].cizim == Cizim::Metin);
    }
    cizici_->kendiHizalari(h, sayilar);
}

void Izgara::StilAyarla(const IzgaraStili &stil)
{
    stil_ = stil;
    stiliUygula();
}

void Izgara::stiliUygula()
{
    // The pixel size from the style overrides whatever size the style's font carries.
    QFont f = stil_.font;
    f.setPixelSize(stil_.fontPx);
    tablo_->setFont(f);
    baslik_->setFixedHeight(stil_.baslikYuksekligi);
    baslik_->setVisible(stil_.basliklar);
    tablo_->setVerticalScrollMode(stil_.pikselKaydirma ? QAbstractItemView::ScrollPerPixel
                                                       : QAbstractItemView::ScrollPerItem);
    gosterge_->setDefaultSectionSize(stil_.satirYuksekligi);
    gosterge_->setMinimumSectionSize(8);
    gosterge_->setVisible(stil_.satirGostergesi);
    tablo_->setSelectionBehavior(stil_.satirSecimi ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    alt_->setVisible(stil_.altBilgi);
    grup_->grupAltlariAyarla(stil_.grupAltlari);
    QPalette p = tablo_->palette();
    // The odd-row colour serves as both Base and Window, so the area below the last row matches
    // it.
    p.setColor(QPalette::Base, stil_.tekSatir);
    p.setColor(QPalette::Window, stil_.tekSatir);
    tablo_->setPalette(p);
    // The search label takes the style's accent colour as its background.
    aramaEtiketi_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; padding: 3px 8px; border-radius: 3px; }")
                                     .arg(stil_.vurgu.name()));
    baslik_->viewport()->update();
    tablo_->viewport()->update();
    alt_->updateGeometry();
    alt_->update();
}

void Izgara::SatirYuksekligi(int px)
{
    // Changes only the row height. stiliUygula is not run, so the rest of the view keeps its
    // state.
    stil_.satirYuksekligi = px;
    gosterge_->setDefaultSectionSize(px);
}

// ---- data source ------------------------------------------------------------

void Izgara::Bagla(VeriSeti *ds)
{
    // A search text refers to the old rows, so it is dropped. otomatikKolonlar runs after binding,
    // so it sees the new dataset's fields.
    aramaTemizle();
    ds_ = ds;
    cizici_->veriSetiAyarla(ds);
    model_->bagla(ds);
    otomatikKolonlar();
}

void Izgara::Ayir()
{
    aramaTemizle();
    // A pending cursor follow must not fire after the dataset is gone. ds_ is cleared last, once
    // the model and painter have let go.
    imlecZamani_.stop();
    model_->ayir();
    cizici_->veriSetiAyarla(nullptr);
    ds_ = nullptr;
}

void Izgara::BeginUpdate()
{
    // Calls nest through a counter. Only the first Begin turns painting off, and only the matching
    // last End turns it on, repaints and schedules the footer. Example: Begin, Begin, End leaves
    // painting off; the next End turns it on. An End at zero is ignored.
    if (guncelleme_++ == 0)
        tablo_->setUpdatesEnabled(false);
}

void Izgara::EndUpdate()
{
    if (guncelleme_ == 0)
        return;
    if (--guncelleme_ == 0) {
        tablo_->setUpdatesEnabled(true);
        tablo_->viewport()->update();
        altBilgiPlanla();
    }
}

// ---- columns ----------------------------------------------------------------

int Izgara::KolonNo(const QString &alan) const
{
    // Returns the first column with this field name, or -1. An empty name never matches, not even
    // a field-less column.
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (!alan.isEmpty() && kolonlar_[i].alan == alan)
            return i;
    return -1;
}

int Izgara::BaslikKolonNo(const QString &baslik) const
{
    // Compares the shown title, which is the field name when the column has no title.
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (KolonBasligi(i) == baslik)
            return i;
    return -1;
}

QString Izgara::KolonBasligi(int i) const
{
    if (i < 0 || i >= kolonlar_.size())
        return QString();
    return kolonlar_[i].baslik.isEmpty() ? kolonlar_[i].alan : kolonlar_[i].baslik;
}

void Izgara::KolonGorunur(int i, bool gorunur)
{
    if (i < 0 || i >= kolonlar_.size())
        return;
    // Hiding or showing a column can change which column is the first visible one, where group
    // header spans start, so the spans are rebuilt.
    tablo_->setColumnHidden(i, !gorunur);
    spanlariKur();
    alt_->update();
}

bool Izgara::KolonGorunurMu(int i) const { return i >= 0 && i < kolonlar_.size() && !tablo_->isColumnHidden(i); }

void Izgara::SecicideOlsun(int i, bool olsun)
{
    if (i >= 0 && i < kolonlar_.size())
        kolonlar_[i].secicide = olsun;
}

void Izgara::KolonGenisligi(int i, int px)
{
    if (i >= 0 && i < kolonlar_.size())
        baslik_->resizeSection(i, px);
}

int Izgara::KolonGenisligiAl(int i) const { return i >= 0 && i < kolonlar_.size() ? baslik_->sectionSize(i) : 0; }

void Izgara::EnIyiGenislik()
{
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (KolonGorunurMu(i))
            EnIyiGenislik(i);
}

void Izgara::EnIyiGenislik(int i)
{
    if (i >= 0 && i < kolonlar_.size())
        baslik_->resizeSection(i, enIyiGenislikOlc(i));
}

int Izgara::enIyiGenislikOlc(int i) const
{
    // The width comes from the header text, + 14, + 24 with filter buttons and + 12 when sorted by
    // this column. Icon columns need at least 36 and check boxes 28. Owner-drawn columns without
    // text keep their width. Others take their widest text line + 12, capped at 600. The result is
    // never below 20 or KolonTabani. Example: a 50 px title with filter buttons gives 88; a 300 px
    // cell raises it to 312.
    const IzgaraKolonu &k = kolonlar_[i];
    QFont bf = stil_.baslikFont;
    bf.setPixelSize(stil_.baslikFontPx);
    bf.setBold(stil_.baslikKalin);
    int en = QFontMetrics(bf).horizontalAdvance(KolonBasligi(i)) + 14 + (stil_.filtreDugmeleri ? 24 : 0)
             + (siraKolonu_ == i ? 12 : 0);
    const QFontMetrics fm(tablo_->font());
    switch (k.cizim) {
    case Cizim::Durum:
    case Cizim::EvetHayir:
    case Cizim::ResimIsareti:
        en = std::max(en, 24 + 12);
        break;
    case Cizim::OnayKutusu:
        en = std::max(en, 16 + 12);
        break;
    case Cizim::Sahibi:
        if (!k.metin) {
            en = std::max(en, baslik_->sectionSize(i));
            break;
        }
        // An owner-drawn column with a text callback is measured like text.
        [[fallthrough]];
    default: {
        // Counts filter rows, so rows of collapsed groups are measured too, and group headers are
        // not.
        const int n = std::min(filtre_->rowCount(), kEnIyiOrnek);
        for (int r = 0; r < n; ++r) {
            const QString s = hucreMetni(r, i);
            if (s.isEmpty())
                continue;
            int w = 0;
            for (const QStringView satir : QStringView(s).split(u'\n'))
                w = std::max(w, fm.horizontalAdvance(satir.toString()));
            en = std::max(en, std::min(w + 12, kEnIyiEnCok));
        }
        break;
    }
    }
    return std::max({en, 20, KolonTabani(i)});
}

bool Izgara::DoldurarakSigdir(int genislik) { return sigdir(genislik, true); }

// KolonTabani is the least width at which no value is cut. It is the bold footer summary + 14 when
// the column has a summary and the footer is shown. For text-drawn numeric or date fields of an
// active dataset, it is also the widest shown value + 12. It covers all dataset rows, not just
// filtered ones.
int Izgara::KolonTabani(int i) const
{
    if (i < 0 || i >= kolonlar_.size())
        return 0;
    const IzgaraKolonu &k = kolonlar_[i];
    int taban = 0;
    if (k.ozet != OzetTuru::Yok && stil_.altBilgi) {
        QFont f = stil_.font;
        f.setPixelSize(stil_.fontPx);
        f.setBold(true);
        taban = QFontMetrics(f).horizontalAdvance(AltBilgiMetni(i)) + kAltBosluk;
    }
    const int alan = model_->alanNo(i);
    if (k.cizim != Cizim::Metin || !ds_ || !ds_->Active() || alan < 0)
        return taban;
    const QFontMetrics fm(tablo_->font());
    const int n = ds_->satirSayisi();
    switch (ds_->Fields(alan).DataType()) {
    case kw::KolonTipi::Int32:
    case kw::KolonTipi::Int64:
    case kw::KolonTipi::Double:
    case kw::KolonTipi::Currency: {
        // The widest text belongs to the largest or the most negative value:
        // digits are equally wide, so two texts are measured, not every row.
        int enBuyuk = -1, enKucuk = -1;
        double buyuk = 0, kucuk = 0;
        for (int r = 0; r < n; ++r) {
            const QVariant &v = ds_->deger(r, alan);
            if (!v.isValid() || v.isNull())
                continue;
            const double d = v.toDouble();
            if (enBuyuk < 0 || d > buyuk) {
                buyuk = d;
                enBuyuk = r;
            }
            if (enKucuk < 0 || d < kucuk) {
                kucuk = d;
                enKucuk = r;
            }
        }
        for (int r : {enBuyuk, enKucuk})
            if (r >= 0)
                taban = std::max(taban, fm.horizontalAdvance(ds_->gosterim(r, alan)) + kHucreBosluk);
        break;
    }
    case kw::KolonTipi::Date:
    case kw::KolonTipi::DateTime:
        // Dates of a column are equally long; a date and its time may wrap
        // at the blank between them, but neither is cut.
        for (int r = 0; r < n; ++r) {
            const QString s = ds_->gosterim(r, alan);
            if (s.isEmpty())
                continue;
            for (const QStringView parca : QStringView(s).split(u' ', Qt::SkipEmptyParts))
                taban = std::max(taban, fm.horizontalAdvance(parca.toString()) + kHucreBosluk);
            break;
        }
        break;
    default:
        break;
    }
    return taban;
}

bool Izgara::AgirlikliSigdir(int genislik)
{
    // A negative width means the widget's current width. The width is remembered only when fitting
    // succeeded, so tabanlariKoru can fit again at the same width later.
    if (genislik < 0)
        genislik = width();
    if (!sigdir(genislik, false))
        return false;
    agirlikliGenislik_ = genislik;
    return true;
}

bool Izgara::sigdir(int genislik, bool enIyiTaban)
{
    if (genislik < 0)
        genislik = width();
    // Only visible columns take part. Each brings its weight and a floor: its best fit when
    // filling, its KolonTabani when weighting.
    QVector<int> gorunen, agirlik, taban;
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (KolonGorunurMu(i)) {
            gorunen << i;
            agirlik << kolonlar_[i].agirlik;
            taban << (enIyiTaban ? enIyiGenislikOlc(i) : KolonTabani(i));
        }
    const QVector<int> g = agirlikliGenislikler(agirlik, genislik, 20, taban);
    // An empty result means no fitting was possible; no width changes and false is returned.
    if (g.isEmpty())
        return false;
    for (int j = 0; j < gorunen.size(); ++j)
        baslik_->resizeSection(gorunen[j], g[j]);
    // Set so ilkGenislikler does not overwrite the fitted widths when rows arrive.
    genislikVerildi_ = true;
    return true;
}

void Izgara::tabanlariKoru()
{
    // New rows may hold wider numbers than the ones the widths were made
    // for: the weighted fitting runs again at its width, other widths grow.
    bool dar = false;
    // A visible column narrower than its floor marks the widths as too narrow. Without a
    // remembered weighted width, such a column grows to its floor alone. With one, the whole
    // fitting runs once again at that width.
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (KolonGorunurMu(i) && KolonGenisligiAl(i) < KolonTabani(i)) {
            dar = true;
            if (agirlikliGenislik_ < 0)
                baslik_->resizeSection(i, KolonTabani(i));
        }
    if (dar && agirlikliGenislik_ >= 0)
        AgirlikliSigdir(agirlikliGenislik_);
}

void Izgara::ilkGenislikler()
{
    // Columns without a declared width take their best fit the first time
    // rows arrive, unless the screen has already fitted them.
    if (genislikVerildi_ || !ds_ || filtre_->rowCount() == 0)
        return;
    // Runs once per column set and only when there is at least one filtered row. Best fit over no
    // rows would measure headers alone.
    genislikVerildi_ = true;
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (kolonlar_[i].genislik <= 0 && KolonGorunurMu(i))
            EnIyiGenislik(i);
}

// ---- rows -------------------------------------------------------------------

int Izgara::OdakSatiri() const
{
    const QModelIndex i = tablo_->currentIndex();
    // Returns -1 with no focus or when a group header row has it. Otherwise the focused view row's
    // dataset row.
    if (!i.isValid() || i.data(SatirTuruRolu).toInt() != VeriSatiri)
        return -1;
    return i.data(VeriSatiriRolu).toInt();
}

QVariant Izgara::OdakDegeri(const QString &alan) const
{
    const int s = OdakSatiri();
    if (s < 0 || !ds_)
        return {};
    // Looks the value up in the dataset by field name, so it works for fields that have no column
    // too.
    return ds_->deger(s, ds_->alanNo(alan));
}

int Izgara::OdakKolonu() const
{
    const QModelIndex i = tablo_->currentIndex();
    return i.isValid() ? i.column() : -1;
}

QString Izgara::OdakKolonBasligi() const { return KolonBasligi(OdakKolonu()); }

void Izgara::SatiraGit(int veriSatiri)
{
    const QModelIndex kaynak = model_->index(veriSatiri, 0);
    // Maps a dataset row to a filter row, then to a view row. The result is invalid when the row
    // has no view row, e.g. it was filtered away; then nothing changes.
    const QModelIndex f = filtre_->mapFromSource(kaynak);
    const QModelIndex g = grup_->mapFromSource(f);
    if (!g.isValid())
        return;
    // Keeps the focused column when it is visible, else takes the first visible one. If every
    // column is hidden the loop ends past the last, and the clamp below picks the last column.
    int kolon = tablo_->currentIndex().isValid() ? tablo_->currentIndex().column() : -1;
    if (kolon < 0 || tablo_->isColumnHidden(kolon))
        for (kolon = 0; kolon < kolonlar_.size() && tablo_->isColumnHidden(kolon); ++kolon) {
        }
    const QModelIndex hedef = grup_->index(g.row(), std::min(kolon, std::max(0, int(kolonlar_.size()) - 1)));
    // Raised while focusing so odakDegisti does not write the dataset cursor back. Callers that
    // want the cursor moved do it themselves, as the reset handler does.
    odakYaziliyor_ = true;
    tablo_->setCurrentIndex(hedef);
    odakYaziliyor_ = false;
    tablo_->scrollTo(hedef);
}

void Izgara::ImleceGit()
{
    if (ds_ && ds_->imlec() >= 0)
        SatiraGit(ds_->imlec());
}

// Counts rows that pass the filters. Group header rows are not counted, and collapsed groups do
// not hide rows from this count.
int Izgara::GorunenSatirSayisi() const { return filtre_->rowCount(); }

int Izgara::GorunumSatiriVeri(int gorunumSatiri) const
{
    const QModelIndex i = grup_->index(gorunumSatiri, 0);
    // Returns -1 for view rows that are not data rows, e.g. group headers.
    return i.isValid() && i.data(SatirTuruRolu).toInt() == VeriSatiri ? i.data(VeriSatiriRolu).toInt() : -1;
}

void Izgara::odakDegisti(const QModelIndex &simdiki)
{
    // A column that may not take the focus hands it to the next one that may.
    const int c = simdiki.column();
    // A column that may not take focus is left for the nearest focusable visible one, trying right
    // before left at each distance: c+1, c-1, c+2, c-2 and so on. Example: with 3 barred and 4
    // hidden, 2 wins. setCurrentIndex enters this method again with the new cell, hence the
    // return. If none qualifies, focus stays.
    if (simdiki.isValid() && c < kolonlar_.size() && !kolonlar_[c].odaklanir) {
        for (int d = 1; d < kolonlar_.size(); ++d)
            for (int aday : {c + d, c - d})
                if (aday >= 0 && aday < kolonlar_.size() && kolonlar_[aday].odaklanir && !tablo_->isColumnHidden(aday)) {
                    tablo_->setCurrentIndex(grup_->index(simdiki.row(), aday));
                    return;
                }
    }
    gosterge_->odakSatiri(simdiki.isValid() ? simdiki.row() : -1);
    if (!stil_.satirSecimi)
        tablo_->viewport()->update();   // the whole focused row is marked
    const int veri = simdiki.isValid() && simdiki.data(SatirTuruRolu).toInt() == VeriSatiri
                         ? simdiki.data(VeriSatiriRolu).toInt() : -1;
    // The dataset cursor moves only for a data row, while following, not during the grid's own
    // write, in browse state and when it points elsewhere. SetRecNo counts from 1. The guard also
    // stops the imlecSatiri signal that the write may raise.
    if (veri >= 0 && imleciIzle_ && ds_ && !odakYaziliyor_ && ds_->State() == VeriSeti::Durum::Gezinme
        && ds_->imlec() != veri) {
        odakYaziliyor_ = true;
        ds_->SetRecNo(veri + 1);
        odakYaziliyor_ = false;
    }
    // Emits -1 when focus is on a group header or gone.
    emit odakSatiriDegisti(veri);
}

void Izgara::imleciTakipEt()
{
    // The target is used once; -1 afterwards keeps a later timer shot from moving focus again.
    if (imlecHedefi_ >= 0 && OdakSatiri() != imlecHedefi_)
        SatiraGit(imlecHedefi_);
    imlecHedefi_ = -1;
}

// ---- filters and order ------------------------------------------------------

// Filter and grouping changes touch every row: the view takes them as one
// reset (not thousands of row moves) and keeps the focused row.
template <typename F>
void Izgara::toplu(F degisim)
{
    // Remembers the dataset row, not the view row, since view rows are renumbered by the change.
    // Focus returns to it afterwards if it is still shown.
    const int odak = OdakSatiri();
    grup_->topluBasla();
    degisim();
    grup_->topluBitir();
    if (odak >= 0)
        SatiraGit(odak);
}

void Izgara::filtreIsaretleri()
{
    // The header marks exactly the columns that hold a filter.
    baslik_->filtreliKolonlar(QSet<int>(filtre_->filtreler().keyBegin(), filtre_->filtreler().keyEnd()));
}

void Izgara::FiltreKoy(const QString &alan, const QString &metin)
{
    // An unknown field name is ignored.
    const int k = KolonNo(alan);
    if (k < 0)
        return;
    toplu([&] { filtre_->filtreKoy(k, metin); });
    filtreIsaretleri();
}

void Izgara::FiltreKaldir(const QString &alan)
{
    const int k = KolonNo(alan);
    // Nothing to remove means no batch and no reset.
    if (k < 0 || !filtre_->filtreVar(k))
        return;
    toplu([&] { filtre_->filtreKaldir(k); });
    filtreIsaretleri();
}

void Izgara::FiltreyiTemizle()
{
    // No filters means no batch and no reset.
    if (filtre_->filtreler().isEmpty())
        return;
    toplu([&] { filtre_->filtreleriTemizle(); });
    filtreIsaretleri();
}

QStringList Izgara::FiltreDegerleri(const QString &alan) const
{
    const int k = KolonNo(alan);
    return k < 0 ? QStringList() : filtre_->farkliDegerler(k);
}

void Izgara::filtreListesiAc(int kolon, const QPoint &global)
{
    if (kolon < 0 || kolon >= kolonlar_.size())
        return;
    const IzgaraKolonu &k = kolonlar_[kolon];
    // A popup list that deletes itself on close. The first item, "(Tümü)", is flagged under
    // UserRole + 1 and removes the filter. Each other item keeps its raw value under UserRole
    // while showing a description or "(Boş)". The current filter value starts selected.
    auto *liste = new QListWidget;
    liste->setWindowFlags(Qt::Popup);
    liste->setAttribute(Qt::WA_DeleteOnClose);
    liste->setUniformItemSizes(true);
    liste->setObjectName(QStringLiteral("filtreListesi"));
    auto *tumu = new QListWidgetItem(QStringLiteral("(Tümü)"), liste);
    tumu->setData(Qt::UserRole + 1, true);
    QStringList degerler;
    // A field-less column has no values to filter by; the list is discarded without being shown.
    if (k.alan.isEmpty()) {
        liste->deleteLater();
        return;
    }
    degerler = filtre_->farkliDegerler(kolon);
    const bool etkin = filtre_->filtreVar(kolon);
    for (const QString &d : degerler) {
        QString etiket = d;
        if (!k.aciklamalar.isEmpty()) {
            bool tamam = false;
            // A value is replaced by its description only when it parses as an integer listed in
            // the column's descriptions.
            const int kod = d.toInt(&tamam);
            if (tamam && k.aciklamalar.contains(kod))
                etiket = k.aciklamalar.value(kod);
        }
        if (etiket.isEmpty())
            etiket = QStringLiteral("(Boş)");
        auto *o = new QListWidgetItem(etiket, liste);
        o->setData(Qt::UserRole, d);
        if (etkin && filtre_->filtre(kolon) == d)
            liste->setCurrentItem(o);
    }
    connect(liste, &QListWidget::itemClicked, this, [this, kolon, liste](QListWidgetItem *o) {
        toplu([&] {
            if (o->data(Qt::UserRole + 1).toBool())
                filtre_->filtreKaldir(kolon);
            else
                filtre_->filtreKoy(kolon, o->data(Qt::UserRole).toString());
        });
        filtreIsaretleri();
        liste->close();
    });
    // The width is at least 180 or the column's width. The height is a row's height (20 if
    // unknown) times the values plus one, + 6, capped at 360. Example: 5 values at 20 px give 126.
    const int satir = liste->sizeHintForRow(0) > 0 ? liste->sizeHintForRow(0) : 20;
    const int en = std::max(baslik_->sectionSize(kolon), 180);
    liste->resize(en, std::min(360, satir * int(degerler.size() + 1) + 6));
    liste->move(global);
    liste->show();
}

void Izgara::siralamaUygula()
{
    // The group column is passed ahead of the sort column, so rows of one group stay together and
    // are ordered within it.
    filtre_->siralamaAyarla(grup_->grupKolonu(), siraKolonu_, siraYonu_);
    baslik_->siralamaGoster(siraKolonu_, siraYonu_);
}

void Izgara::Sirala(const QString &alan, Qt::SortOrder yon)
{
    // An unknown field gives -1, which removes the sorting.
    siraKolonu_ = KolonNo(alan);
    siraYonu_ = yon;
    siralamaUygula();
}

void Izgara::SiralamayiKaldir()
{
    siraKolonu_ = -1;
    siralamaUygula();
}

// ---- grouping ---------------------------------------------------------------

void Izgara::Grupla(const QString &alan)
{
    const int k = KolonNo(alan);
    if (k < 0)
        return;
    // Ordering by the group column and grouping happen in one batch, so groups are contiguous the
    // moment headers appear.
    toplu([&] {
        filtre_->siralamaAyarla(k, siraKolonu_, siraYonu_);
        grup_->grupKolonuAyarla(k);
    });
}

void Izgara::GruplamayiKaldir()
{
    if (grup_->grupKolonu() < 0)
        return;
    toplu([&] {
        grup_->grupKolonuAyarla(-1);
        filtre_->siralamaAyarla(-1, siraKolonu_, siraYonu_);
    });
}

void Izgara::GruplariAc() { grup_->tumGruplar(true); }
void Izgara::GruplariDaralt() { grup_->tumGruplar(false); }
int Izgara::GrupSayisi() const { return grup_->grupSayisi(); }

void Izgara::spanlariKur()
{
    // Old spans are cleared every time. With grouping, each header row spans from the first
    // visible column to the end, so its text is not cut at cell borders. Fewer than two columns
    // from there get no span.
    tablo_->clearSpans();
    if (grup_->grupKolonu() < 0)
        return;
    int ilk = 0;
    while (ilk < kolonlar_.size() && tablo_->isColumnHidden(ilk))
        ++ilk;
    const int kolonlar = grup_->columnCount();
    if (ilk >= kolonlar || kolonlar - ilk < 2)
        return;
    const int n = grup_->rowCount();
    for (int r = 0; r < n; ++r)
        if (grup_->index(r, 0).data(SatirTuruRolu).toInt() == GrupBasligi)
            tablo_->setSpan(r, ilk, 1, kolonlar - ilk);
}

// ---- footer -----------------------------------------------------------------

void Izgara::altBilgiPlanla()
{
    // With the footer hidden the text is only marked stale; AltBilgiMetni computes it on demand.
    altBilgiKirli_ = true;
    if (stil_.altBilgi)
        altBilgiZamani_.start();
}

void Izgara::altBilgiHesapla() const
{
    // Sums over every filtered row, collapsed or not, using raw values. A column with no summary
    // gets an empty text, so texts stay aligned with columns. The column's own format wins over
    // the model's header format.
    altBilgiKirli_ = false;
    QStringList metinler;
    const int n = filtre_->rowCount();
    for (int c = 0; c < kolonlar_.size(); ++c) {
        const IzgaraKolonu &k = kolonlar_[c];
        if (k.ozet == OzetTuru::Yok) {
            metinler << QString();
            continue;
        }
        OzetHesabi h;
        for (int r = 0; r < n; ++r)
            h.ekle(filtre_->index(r, c).data(HamDegerRolu));
        QString bicim = k.ozetBicimi;
        if (bicim.isEmpty())
            bicim = model_->headerData(c, Qt::Horizontal, BicimRolu).toString();
        metinler << h.metin(k.ozet, bicim);
    }
    alt_->metinleriAyarla(metinler);
}

QString Izgara::AltBilgiMetni(int kolon) const
{
    // Computes at once when stale, so callers get the current summary before the timer fires. An
    // index out of range gives an empty text.
    if (altBilgiKirli_)
        altBilgiHesapla();
    return alt_->metinler().value(kolon);
}

QString Izgara::AltBilgiMetni(const QString &alan) const { return AltBilgiMetni(KolonNo(alan)); }

// ---- incremental search -----------------------------------------------------

QString Izgara::hucreMetni(int filtreSatiri, int kolon) const
{
    // Takes a filter row. A field-less column asks its text callback with the dataset row; without
    // a callback it is empty.
    const IzgaraKolonu &k = kolonlar_[kolon];
    const QModelIndex i = filtre_->index(filtreSatiri, kolon);
    if (k.alan.isEmpty())
        return k.metin ? k.metin(i.data(VeriSatiriRolu).toInt()) : QString();
    return i.data().toString();
}

int Izgara::aramaKolonu() const
{
    // A text, memo or owner-drawn column with a text callback, if visible, can be searched. The
    // focused column is tried first, then the sort column, then the first suitable one; -1 if
    // none.
    auto uygun = [this](int c) {
        return c >= 0 && c < kolonlar_.size() && !tablo_->isColumnHidden(c)
               && (kolonlar_[c].cizim == Cizim::Metin || kolonlar_[c].cizim == Cizim::Memo
                   || (kolonlar_[c].cizim == Cizim::Sahibi && kolonlar_[c].metin));
    };
    const int odak = OdakKolonu();
    if (uygun(odak))
        return odak;
    if (uygun(siraKolonu_))
        return siraKolonu_;
    for (int c = 0; c < kolonlar_.size(); ++c)
        if (uygun(c))
            return c;
    return -1;
}

bool Izgara::ArtimliAra(const QString &metin)
{
    const int kolon = aramaKolonu();
    if (kolon < 0 || metin.isEmpty())
        return false;
    // The match is a prefix match on the search keys, so case and the four i's do not matter.
    const QString aranan = aramaAnahtari(metin);
    const int n = grup_->rowCount();
    // Walks view rows from the top and skips group headers. The first matching data row is focused
    // and scrolled to, and the text is kept.
    for (int r = 0; r < n; ++r) {
        const QModelIndex gi = grup_->index(r, kolon);
        if (gi.data(SatirTuruRolu).toInt() != VeriSatiri)
            continue;
        const QModelIndex fi = grup_->mapToSource(gi);
        if (!aramaAnahtari(hucreMetni(fi.row(), kolon)).startsWith(aranan))
            continue;
        aramaKolonu_ = kolon;
        tablo_->setCurrentIndex(gi);
        tablo_->scrollTo(gi);
        arama_ = metin;
        aramaEtiketi_->setText(QStringLiteral("Ara: %1").arg(metin));
        aramaEtiketi_->adjustSize();
        // The label sits 6 px from the viewport's bottom left corner.
        aramaEtiketi_->move(6, tablo_->viewport()->height() - aramaEtiketi_->height() - 6);
        aramaEtiketi_->show();
        aramaEtiketi_->raise();
        return true;
    }
    // No match leaves focus, text and label as they were.
    return false;
}

void Izgara::aramaTemizle()
{
    arama_.clear();
    aramaKolonu_ = -1;
    aramaEtiketi_->hide();
}

bool Izgara::tusaBas(QKeyEvent *e)
{
    const QModelIndex simdiki = tablo_->currentIndex();
    const int tur = simdiki.isValid() ? simdiki.data(SatirTuruRolu).toInt() : -1;
    if (tur == GrupBasligi) {
        const bool acik = simdiki.data(GrupAcikRolu).toBool();
        // On a group header, plus or right opens and minus or left closes. Enter or space toggles.
        // These keys are consumed even when the group is already in that state.
        switch (e->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Right:
            if (!acik)
                grup_->grupAcKapat(simdiki.row());
            return true;
        case Qt::Key_Minus:
        case Qt::Key_Left:
            if (acik)
                grup_->grupAcKapat(simdiki.row());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            grup_->grupAcKapat(simdiki.row());
            return true;
        default:
            break;
        }
    }
    // Enter on a data row does what a double click does (opens it).
    if (tur == VeriSatiri && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        aramaTemizle();
        emit satirCiftTiklandi(simdiki.data(VeriSatiriRolu).toInt());
        return true;
    }
    // With incremental search off, every other key goes to the view.
    if (!stil_.artimliArama)
        return false;
    if (e->key() == Qt::Key_Escape && !arama_.isEmpty()) {
        aramaTemizle();
        return true;
    }
    if (e->key() == Qt::Key_Backspace && !arama_.isEmpty()) {
        // Backspace drops the last character and searches again, clearing the search once the text
        // is empty.
        QString kisa = arama_;
        kisa.chop(1);
        if (kisa.isEmpty())
            aramaTemizle();
        else
            ArtimliAra(kisa);
        return true;
    }
    const QString t = e->text();
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    for (QChar c : t)
        if (!c.isPrint())
            return false;
    // A space cannot start a search, so it keeps its default meaning until some text is typed.
    if (arama_.isEmpty() && t == QStringLiteral(" "))
        return false;
    const int kolon = aramaKolonu();
    // Text is appended only while the search column is the same. Example: "ab" typed in column 1,
    // then focus moves to column 2, so "c" searches "c" alone.
    const QString yeni = (kolon == aramaKolonu_ ? arama_ : QString()) + t;
    // A key that matches nothing is not taken: the search keeps its text.
    ArtimliAra(yeni);
    return true;
}

bool Izgara::fareyeBas(QMouseEvent *e)
{
    aramaTemizle();
    const QModelIndex i = tablo_->indexAt(e->position().toPoint());
    // A left click within 28 px of a group header's left edge focuses it and toggles it. The
    // default click handling is skipped.
    if (i.isValid() && e->button() == Qt::LeftButton && i.data(SatirTuruRolu).toInt() == GrupBasligi
        && e->position().x() - tablo_->visualRect(i).left() < 28) {
        tablo_->setCurrentIndex(i);
        grup_->grupAcKapat(i.row());
        return true;
    }
    return false;
}

// ---- menus ------------------------------------------------------------------

void Izgara::KolonSeciciGoster(const QPoint &global)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("kolonSecici"));
    menu.addSection(QStringLiteral("Kolonlar"));
    for (int i = 0; i < kolonlar_.size(); ++i) {
        // Only columns marked for the chooser appear; a blank title falls back to the field name.
        if (!kolonlar_[i].secicide)
            continue;
        auto *kutu = new QCheckBox(KolonBasligi(i).trimmed().isEmpty() ? kolonlar_[i].alan : KolonBasligi(i), &menu);
        kutu->setChecked(KolonGorunurMu(i));
        kutu->setStyleSheet(QStringLiteral("QCheckBox { padding: 4px 12px; }"));
        // Each toggle shows or hides the column at once; the check boxes and actions are freed
        // with the menu when exec returns.
        connect(kutu, &QCheckBox::toggled, this, [this, i](bool acik) { KolonGorunur(i, acik); });
        auto *eylem = new QWidgetAction(&menu);
        eylem->setDefaultWidget(kutu);
        menu.addAction(eylem);
    }
    menu.exec(global);
}

void Izgara::MenuBagla(QMenu *menu, std::function<bool()> kapali)
{
    tablo_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the connection ends when the menu is destroyed. The
    // callback can veto the menu. A right click focuses the cell under it first.
    connect(tablo_, &QWidget::customContextMenuRequested, menu, [this, menu, kapali](const QPoint &pos) {
        if (kapali && kapali())
            return;
        const QModelIndex i = tablo_->indexAt(pos);
        if (i.isValid())
            tablo_->setCurrentIndex(i);
        menu->popup(tablo_->viewport()->mapToGlobal(pos));
    });
}

void Izgara::baslikMenusu(const QPoint &pos)
{
    // The entries depend on state. Sorting and grouping need a column with a field, and the
    // grouping, filter and chooser entries show only when they apply.
    const int kolon = baslik_->logicalIndexAt(pos);
    const QPoint global = baslik_->mapToGlobal(pos);
    QMenu menu(this);
    const bool alanli = kolon >= 0 && kolon < kolonlar_.size() && !kolonlar_[kolon].alan.isEmpty();
    if (stil_.siralama && alanli) {
        menu.addAction(QStringLiteral("Artan Sırala"), this, [this, kolon]() {
            siraKolonu_ = kolon;
            siraYonu_ = Qt::AscendingOrder;
            siralamaUygula();
        });
        menu.addAction(QStringLiteral("Azalan Sırala"), this, [this, kolon]() {
            siraKolonu_ = kolon;
            siraYonu_ = Qt::DescendingOrder;
            siralamaUygula();
        });
        if (siraKolonu_ >= 0)
            menu.addAction(QStringLiteral("Sıralamayı Kaldır"), this, [this]() { SiralamayiKaldir(); });
        menu.addSeparator();
    }
    if (alanli)
        menu.addAction(QStringLiteral("Bu Kolona Göre Grupla"), this,
                       [this, kolon]() { Grupla(kolonlar_[kolon].alan); });
    if (grup_->grupKolonu() >= 0) {
        menu.addAction(QStringLiteral("Gruplamayı Kaldır"), this, [this]() { GruplamayiKaldir(); });
        menu.addAction(QStringLiteral("Grupları Aç"), this, [this]() { GruplariAc(); });
        menu.addAction(QStringLiteral("Grupları Kapat"), this, [this]() { GruplariDaralt(); });
    }
    if (!filtre_->filtreler().isEmpty())
        menu.addAction(QStringLiteral("Filtreyi Temizle"), this, [this]() { FiltreyiTemizle(); });
    menu.addSeparator();
    if (kolon >= 0)
        menu.addAction(QStringLiteral("En Uygun Genişlik"), this, [this, kolon]() { EnIyiGenislik(kolon); });
    menu.addAction(QStringLiteral("Tüm Kolonlar En Uygun Genişlik"), this, [this]() { EnIyiGenislik(); });
    if (stil_.kolonSecici) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("Kolon Seçici…"), this, [this, global]() { KolonSeciciGoster(global); });
    }
    menu.exec(global);
}

// ---- Excel ------------------------------------------------------------------

bool Izgara::ExcelAktar(const QString &yol, QString *hata) const
{
    QVector<int> kolonlar;
    QVector<XlsKolon> basliklar;
    // Columns go in visual order, skipping hidden ones. Double and Currency fields use their
    // display format; Currency without one gets "#,##0.00".
    for (int v = 0; v < baslik_->count(); ++v) {
        const int c = baslik_->logicalIndex(v);
        if (c < 0 || c >= kolonlar_.size() || tablo_->isColumnHidden(c))
            continue;
        kolonlar << c;
        const IzgaraKolonu &k = kolonlar_[c];
        QString bicim;
        if (!k.alan.isEmpty() && (k.cizim == Cizim::Metin || k.cizim == Cizim::Memo)) {
            const int alan = model_->alanNo(c);
            if (ds_ && alan >= 0) {
                const kw::KolonTipi t = ds_->Fields(alan).DataType();
                if (t == kw::KolonTipi::Double || t == kw::KolonTipi::Currency)
                    bicim = ds_->Fields(alan).DisplayFormat().isEmpty() && t == kw::KolonTipi::Currency
                                ? QStringLiteral("#,##0.00") : ds_->Fields(alan).DisplayFormat();
            }
        }
        basliklar << XlsKolon(KolonBasligi(c).trimmed(), baslik_->sectionSize(c), bicim);
    }
    // All rows that pass the filters, in the shown order, groups expanded.
    const int n = filtre_->rowCount();
    QVector<QVector<QVariant>> satirlar;
    satirlar.reserve(n);
    for (int r = 0; r < n; ++r) {
        QVector<QVariant> satir;
        satir.reserve(kolonlar.size());
        const int veri = filtre_->index(r, 0).data(VeriSatiriRolu).toInt();
        for (int c : kolonlar) {
            const IzgaraKolonu &k = kolonlar_[c];
            // A field-less column writes its callback text. An icon column with descriptions
            // writes the description of its code, and an empty cell when there is no value. The
            // rest write raw values.
            if (k.alan.isEmpty()) {
                satir << (k.metin ? QVariant(k.metin(veri)) : QVariant());
                continue;
            }
            const QVariant ham = filtre_->index(r, c).data(HamDegerRolu);
            if (simgeli(k.cizim) && !k.aciklamalar.isEmpty()) {
                satir << (ham.isValid() ? QVariant(k.aciklamalar.value(ham.toInt())) : QVariant());
                continue;
            }
            satir << ham;
        }
        satirlar << satir;
    }
    return xlsYaz(xlsUzantili(yol), basliklar, satirlar, hata);
}

bool Izgara::ExcelKaydet()
{
    const QString secilen = QFileDialog::getSaveFileName(this, QStringLiteral("Excel Kaydet"), QString(),
                                                         QStringLiteral("Excel (*.xls*)"));
    // Cancelling the dialog returns false and shows no message. A failed write shows the writer's
    // error text.
    if (secilen.isEmpty())
        return false;
    QString hata;
    if (!ExcelAktar(secilen, &hata)) {
        MesajGoster(hata, MesajTipi::Hata, {Dugme::Tamam}, Dugme::Tamam);
        return false;
    }
    return true;
}

bool Izgara::eventFilter(QObject *o, QEvent *e)
{
    // Paints the corner in the header colour, with three bars when the chooser is allowed. true
    // skips the button's own painting.
    if (o == kose_ && e->type() == QEvent::Paint) {
        QPainter p(kose_);
        p.fillRect(kose_->rect(), stil_.baslik);
        if (stil_.kolonSecici) {
            // Three short bars: the columns.
            const QRect r = kose_->rect();
            const int x = r.center().x() - 4, y = r.center().y() - 4;
            for (int i = 0; i < 3; ++i)
                p.fillRect(QRect(x + i * 3, y, 2, 9), stil_.baslikYazi);
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void Izgara::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Keeps the search label pinned to the viewport's bottom after a resize. boyutDegisti lets a
    // screen fit its columns again to the new width.
    if (aramaEtiketi_->isVisible())
        aramaEtiketi_->move(6, tablo_->viewport()->height() - aramaEtiketi_->height() - 6);
    emit boyutDegisti();
}

}  // namespace kt
