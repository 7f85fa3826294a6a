/*
 * Fills the boarding tab with a daily or a weekly roll call view under a two-pill switch.
 * RaporGorunumu drives both: it requests yol(), passes the answer to al(), then draws ust(),
 * ozet() and, for the week, a card per student. The room in oda_ narrows data already held, so
 * choosing one only redraws, while a new day or week sends a request. Documents are built from
 * copies of the loaded data, so a later change of the view does not reach them. PansiyonRaporlari
 * replaces the view at a switch and hands it the week and the duty names it keeps.
 */
#include "ekranlar/raporlar/pansiyon_raporlari.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/pansiyon_belgeleri.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// fromRgba takes the alpha from the top byte, here 0xFF, so the colour is opaque.
const QColor pansiyonVurgusu = QColor::fromRgba(0xFF3D7A9E);

// The title takes the stretch, which pushes the chip to the right edge. n is the count after the
// room filter, as both callers pass the size of the listed students.
QWidget *baslikSatiri(const QString &baslik, qsizetype n)
{
    auto *w = new QWidget;
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(ortak::etiket(baslik, AppTheme::yazi(16, 700), ortak::TemaRengi::yazi, w), 1);
    auto *c = new SoftChip(QString::number(n) + QStringLiteral(" öğrenci"), pansiyonVurgusu, std::nullopt, 11, w);
    c->setObjectName(QStringLiteral("sayac"));
    d->addWidget(c);
    return w;
}

// A roll call's name and its counts.
QWidget *yoklamaSatiri(const QString &ad, const QString &sayilar)
{
    auto *w = new QWidget;
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(ortak::etiket(ad, AppTheme::yazi(12.5, 600), ortak::TemaRengi::yazi, w));
    QLabel *s = ortak::etiket(sayilar, AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, w);
    s->setObjectName(QStringLiteral("yoklama_sayilari"));
    d->addWidget(s, 1);
    return w;
}

// Zeros are written out too: 12, 0 and 1 give "12 var  ·  0 yok  ·  1 izinli".
QString sayiMetni(int var, int yok, int izinli)
{
    return QString::number(var) + QStringLiteral(" var  ·  ") + QString::number(yok) + QStringLiteral(" yok  ·  ") +
           QString::number(izinli) + QStringLiteral(" izinli");
}

} // namespace

// --- PansiyonGorunumu

PansiyonGorunumu::PansiyonGorunumu(bool numarali, QWidget *ebeveyn)
    : RaporGorunumu(numarali, ebeveyn)
    , oda_(rapor_verileri::hepsi())
{
}

// Sends no request: the lists and counts are filtered again while drawing. The drop-down that
// calls this is itself replaced by ciz(), which works because RaporSekmesi deletes replaced parts
// later and not on the spot.
void PansiyonGorunumu::odaSec(const QString &oda)
{
    oda_ = oda;
    ciz();
}

// Does not draw: al() calls it before storing the answer, and uygula() draws afterwards. With room
// "12" chosen and an answer that has just "14" and "15", the choice falls back to all rooms.
void PansiyonGorunumu::odaDenetle(const QStringList &odalar)
{
    if (!rapor_verileri::hepsiMi(oda_) && !odalar.contains(oda_))
        oda_ = rapor_verileri::hepsi();
}

// No value means no filter, while an empty string inside the optional stands for the students
// without a room. Callers must test the optional and not the text, or these two cases merge.
std::optional<QString> PansiyonGorunumu::odaSuzgeci() const
{
    return rapor_verileri::hepsiMi(oda_) ? std::nullopt : std::optional(oda_);
}

// Room "12" is recorded as "Oda 12" and the choice of students without a room as "odası
// girilmemiş". With all rooms the "suzgec" key is left out altogether.
Json PansiyonGorunumu::indirmeKaydi(const char *rapor, qsizetype adet, const QString &bas, const QString &bit) const
{
    Json k{{"rapor", rapor}, {"adet", adet}, {"baslangic", bas.toStdString()}, {"bitis", bit.toStdString()}};
    if (const std::optional<QString> oda = odaSuzgeci())
        k["suzgec"] = (oda->isEmpty() ? QStringLiteral("odası girilmemiş") : QStringLiteral("Oda ") + *oda).toStdString();
    return k;
}

// Each item carries the raw room name as its data, apart from the label shown. The choice is read
// back from that data, so the wording of the labels can change freely.
QWidget *PansiyonGorunumu::odaSecimi(const QStringList &odalar, bool goster)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("oda_secimi"));
    w->setVisible(goster);
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(ortak::etiket(QStringLiteral("Oda"), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, w));
    auto *secim = new QComboBox(w);
    secim->setObjectName(QStringLiteral("oda_listesi"));
    secim->addItem(QStringLiteral("Bütün odalar"), rapor_verileri::hepsi());
    for (const QString &oda : odalar)
        secim->addItem(oda.isEmpty() ? QStringLiteral("Odası girilmemiş") : QStringLiteral("Oda ") + oda, oda);
    // findData gives -1 for a room that is not in the list; the max turns that into 0, the "Bütün
    // odalar" item.
    secim->setCurrentIndex(std::max(0, secim->findData(oda_)));
    // activated comes from a pick by the user and not from setCurrentIndex, so filling the list
    // while drawing cannot start another drawing.
    connect(secim, &QComboBox::activated, this, [this, secim](int i) {
        odaSec(i < 0 ? rapor_verileri::hepsi() : secim->itemData(i).toString());
    });
    d->addWidget(secim);
    return w;
}

// --- PansiyonSekmesi

PansiyonSekmesi::PansiyonSekmesi(QDate bugun, GunNobetcileri nobetciler, QWidget *ebeveyn)
    : PansiyonGorunumu(true, ebeveyn)
    , bugun_(bugun)
    , gun_(bugun)
    , nobetciler_(std::move(nobetciler))
{
    setObjectName(QStringLiteral("pansiyon_gunluk"));
    // Called here and not in a base constructor: it reaches yol(), ust() and temizle(), and
    // virtual calls made while a base is being built would not arrive at this class.
    baslat();
}

// Reads gun_ at the moment of the call, so a new day must be stored before yukle() runs.
QString PansiyonSekmesi::yol() const
{
    return QStringLiteral("/v1/pansiyon?tarih=") + raporlar_ekrani::iso(gun_);
}

// Parsed into a local first: if that throws, the day and the room stay as they were and yukle()
// deals with the exception. The rooms are read before the move empties g.
void PansiyonSekmesi::al(const Json &cevap)
{
    PansiyonGunu g = PansiyonGunu::json(cevap);
    odaDenetle(g.odalar());
    gunVerisi_ = std::move(g);
}

// Days after bugun_ are ignored here as well as by the disabled arrow. The load is a loud one and
// this view is numbered, so the day before is cleared and its late answer dropped.
void PansiyonSekmesi::gunDegis(QDate gun)
{
    if (gun > bugun_)
        return;
    gun_ = gun;
    yukle();
}

// Empty until an answer is held, so callers need no check of their own.
QList<Ogrenci> PansiyonSekmesi::listelenen() const
{
    return gunVerisi_ ? rapor_verileri::odadakiler(gunVerisi_->ogrenciler, oda_) : QList<Ogrenci>();
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday. A day that bul() has no entry for gives an
// empty list.
QStringList PansiyonSekmesi::gununNobetcileri() const
{
    const QStringList *adlar = nobetciler_.bul(gun_.dayOfWeek());
    return adlar ? *adlar : QStringList();
}

// Made anew at each drawing, so the date text and the state of the arrows come from the current
// gun_. The object names must stay the same from one drawing to the next: the focus is found again
// by them.
QWidget *PansiyonSekmesi::ust()
{
    auto *cubuk = new Kart(nullptr, 16, 8);
    cubuk->setObjectName(QStringLiteral("gun_cubugu"));
    auto *cd = new QHBoxLayout;
    cubuk->duzen()->addLayout(cd);
    // The step is captured by value but gun_ is read at the click, so a repeated press moves on
    // from the day reached last.
    const auto ok = [this, cubuk](Ikon ikon, const QString &ipucu, const char *ad, int adim) {
        auto *b = new QToolButton(cubuk);
        b->setObjectName(QString::fromLatin1(ad));
        ortak::rolVer(b, DugmeRolu::ikon, ortak::TemaRengi::vurguYazi);
        ortak::ikonVer(b, ikon, 20);
        b->setToolTip(ipucu);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, adim] { gunDegis(gun_.addDays(adim)); });
        ortak::tekrarBasilir(b);
        return b;
    };
    cd->addWidget(ok(Ikon::solOk, QStringLiteral("Önceki gün"), "onceki_gun", -1));
    QPushButton *tarih = ortak::dugme(
        QLocale(QLocale::Turkish, QLocale::Turkey).toString(gun_, QStringLiteral("dd.MM.yyyy dddd")), DugmeRolu::metin,
        Ikon::takvim, std::nullopt, cubuk);
    tarih->setObjectName(QStringLiteral("gun_metni"));
    tarih->setFont(AppTheme::yazi(14, 700));
    // The view goes in as a parameter and not as a capture: parameters are kept in the coroutine's
    // frame, while the captures die with the temporary lambda at the first wait.
    connect(tarih, &QPushButton::clicked, this, [this] {
        [](QPointer<PansiyonSekmesi> ben) -> QCoro::Task<> {
            const QDate bugun = ben->bugun_;
            // The arrows can go back past ilkGun, a day the calendar does not offer, so the
            // opening day is pulled into the range. The lower bound is the smaller of ilkGun and
            // today because clamp needs its bounds in order.
            const QDate secili = std::clamp(ben->gun_, std::min(raporlar_ekrani::ilkGun, bugun), bugun);
            const std::optional<QDate> g = co_await tarih_secici::sec(ben, std::min(raporlar_ekrani::ilkGun, bugun), bugun, secili);
            // The view may have been deleted while the calendar was open, and no day comes back
            // when none was chosen.
            if (ben && g)
                ben->gunDegis(*g);
        }(this);
    });
    cd->addWidget(tarih, 1);
    QToolButton *sonraki = ok(Ikon::sagOk, QStringLiteral("Sonraki gün"), "sonraki_gun", 1);
    sonraki->setEnabled(gun_ < bugun_);
    cd->addWidget(sonraki);
    return cubuk;
}

// Reached from ciz() only when yuklendi() holds, so gunVerisi_ is read without a check. The counts
// cover the listed students; the room list comes from the whole answer.
std::vector<QWidget *> PansiyonSekmesi::ozet()
{
    const QList<Ogrenci> liste = listelenen();
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kart->setObjectName(QStringLiteral("ozet_karti"));
    kd->addWidget(baslikSatiri(QStringLiteral("Günlük yoklama çizelgesi"), liste.size()));
    // Asks the whole answer and not the filtered list: with the students without a room chosen,
    // the filtered list would hide the drop-down and leave no way back.
    const bool odali = std::any_of(gunVerisi_->ogrenciler.cbegin(), gunVerisi_->ogrenciler.cend(),
                                   [](const Ogrenci &o) { return !o.oda.isEmpty(); });
    kd->addWidget(odaSecimi(gunVerisi_->odalar(), odali));
    for (const PansiyonTuru &t : gunVerisi_->turler) {
        const PansiyonSayilari n = gunVerisi_->sayilar(t.id, liste);
        QString metin = sayiMetni(n.varSayisi, n.yok, n.izinli);
        // Unmarked students are mentioned from one upwards, so a complete roll call shows just the
        // three counts.
        if (n.isaretsiz >= 1)
            metin += QStringLiteral("  ·  ") + QString::number(n.isaretsiz) + QStringLiteral(" işaretsiz");
        kd->addWidget(yoklamaSatiri(t.ad, metin));
    }
    // With nobody listed the buttons get an empty action, which pdfDugmesi() turns into a disabled
    // button.
    const bool var = !liste.isEmpty();
    kd->addWidget(raporlar_ekrani::dugmeler(
        raporlar_ekrani::pdfDugmesi(QStringLiteral("Günlük çizelgeyi PDF al"),
                                    var ? std::function<void()>([this] { pdfAl(); }) : nullptr),
        excel_indirme::excelDugmesi(var ? std::function<void()>([this] { excelAl(); }) : nullptr)));
    std::vector<QWidget *> p{kart};
    if (gunVerisi_->ogrenciler.isEmpty())
        p.push_back(raporlar_ekrani::bos(QStringLiteral("Pansiyon listesinde öğrenci yok.")));
    return p;
}

// The builder holds copies of the day, the room and the names, because the preview can run it
// again after the view has moved on. It gets the whole day and the room separately, not the
// filtered list.
void PansiyonSekmesi::pdfAl()
{
    if (!gunVerisi_)
        return;
    const PansiyonGunu g = *gunVerisi_;
    const std::optional<QString> oda = odaSuzgeci();
    const QStringList n = gununNobetcileri();
    raporlar_ekrani::pdfAc(this, QStringLiteral("Pansiyon_Yoklama_") + raporlar_ekrani::tamTarih(gun_) + QStringLiteral(".pdf"),
                           [g, oda, n](const RaporBasligi &c) { return pdf_raporlari::pansiyonPdf(c, g, oda, n); });
}

void PansiyonSekmesi::excelAl()
{
    if (!gunVerisi_)
        return;
    // The builder below names only these locals, so its [=] does not capture the view and it can
    // run without it. The school name and the signature are those of this moment.
    const PansiyonGunu g = *gunVerisi_;
    const std::optional<QString> oda = odaSuzgeci();
    const QStringList n = gununNobetcileri();
    const QString okul = raporlar_ekrani::okulAdi();
    const Tablo::Imza imza = raporlar_ekrani::imza(QStringLiteral("pansiyon"));
    // One day is recorded as a range whose start and end are the same date.
    excel_indirme::excelVer(this, excel_raporlari::excelAdi(QStringLiteral("Pansiyon_Yoklama"), g.tarih),
                            indirmeKaydi("pansiyon", listelenen().size(), g.tarih, g.tarih),
                            [=] { return excel_raporlari::pansiyonExcel(okul, g, oda, imza, n); });
}

// --- PansiyonHaftalikSekmesi

PansiyonHaftalikSekmesi::PansiyonHaftalikSekmesi(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis,
                                                 QWidget *ebeveyn)
    // Numbered: an answer for the week before drops.
    : PansiyonGorunumu(true, ebeveyn)
    , pazartesi_(hafta)
    , bugun_(bugun)
    , haftaDegis_(std::move(haftaDegis))
{
    setObjectName(QStringLiteral("pansiyon_haftalik"));
    // Last, after the members are set: the first drawing and the first request already read
    // pazartesi_, bugun_ and haftaDegis_.
    baslat();
}

QString PansiyonHaftalikSekmesi::yol() const
{
    return QStringLiteral("/v1/raporlar/pansiyon?hafta=") + raporlar_ekrani::iso(pazartesi_);
}

// The room check runs on h before it is moved from. hafta_ changes only once parsing has
// succeeded.
void PansiyonHaftalikSekmesi::al(const Json &cevap)
{
    PansiyonHaftasi h = PansiyonHaftasi::json(cevap);
    odaDenetle(h.odalar());
    hafta_ = std::move(h);
}

QList<Ogrenci> PansiyonHaftalikSekmesi::listelenen() const
{
    return hafta_ ? hafta_->listelenen(oda_) : QList<Ogrenci>();
}

// The picker just reports a wish through haftaDegis_; the week shown changes when the owner hands
// it in here. The same week again is ignored, which spares a clearing and a reload.
void PansiyonHaftalikSekmesi::haftaVer(QDate hafta)
{
    if (hafta == pazartesi_)
        return;
    pazartesi_ = hafta;
    yukle();
}

// Returns the same picker as long as it lives, so a redraw leaves the arrows in place under the
// pointer. The 7 makes its text run from Monday to Sunday.
QWidget *PansiyonHaftalikSekmesi::ust()
{
    return HaftaSecici::tut(secici_, pazartesi_, bugun_, haftaDegis_, 7);
}

// ciz() calls this before satirSayisi(), satir() and anahtar(), which index liste_. The fill must
// therefore stay here, ahead of the rows.
std::vector<QWidget *> PansiyonHaftalikSekmesi::ozet()
{
    // Made once a drawing, for the summary and the rows under it.
    liste_ = listelenen();
    const QList<Ogrenci> &liste = liste_;
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kart->setObjectName(QStringLiteral("ozet_karti"));
    kd->addWidget(baslikSatiri(QStringLiteral("Haftalık yoklama çizelgesi"), liste.size()));
    kd->addWidget(ortak::etiket(QStringLiteral("Pazartesiden pazara yedi gün; her gün bütün yoklama türleri."),
                                AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, kart));
    const bool odali = std::any_of(hafta_->ogrenciler.cbegin(), hafta_->ogrenciler.cend(),
                                   [](const Ogrenci &o) { return !o.oda.isEmpty(); });
    kd->addWidget(odaSecimi(hafta_->odalar(), odali));
    for (const PansiyonTuru &t : hafta_->turler) {
        // Sums over the days, not distinct students: daily "yok" counts of 2, 0 and 1 are shown as
        // "3 yok". The array starts at zero again for each kind of roll call.
        int n[3] = {0, 0, 0};
        for (qsizetype g = 0; g < hafta_->gunler.size(); ++g) {
            n[0] += hafta_->sayi(g, t.id, QStringLiteral("var"), liste);
            n[1] += hafta_->sayi(g, t.id, QStringLiteral("yok"), liste);
            n[2] += hafta_->sayi(g, t.id, QStringLiteral("izinli"), liste);
        }
        kd->addWidget(yoklamaSatiri(t.ad, sayiMetni(n[0], n[1], n[2])));
    }
    const bool var = !liste.isEmpty();
    kd->addWidget(raporlar_ekrani::dugmeler(
        raporlar_ekrani::pdfDugmesi(QStringLiteral("Haftalık çizelgeyi PDF al"),
                                    var ? std::function<void()>([this] { pdfAl(); }) : nullptr),
        excel_indirme::excelDugmesi(var ? std::function<void()>([this] { excelAl(); }) : nullptr)));
    std::vector<QWidget *> p{kart};
    if (!var)
        p.push_back(raporlar_ekrani::bos(QStringLiteral("Bu hafta pansiyon listesinde öğrenci yok.")));
    return p;
}

// Counts liste_ and not a fresh listelenen(), so the row indices fit the list the summary was
// drawn from.
int PansiyonHaftalikSekmesi::satirSayisi() const
{
    return int(liste_.size());
}

// The one source of the text for both satir() and anahtar(), which keeps card and key in step.
// With 2 absences and 1 leave the chips are "2 yok" and "1 izinli"; the "var" chip appears only
// when both are zero.
std::pair<QString, QList<std::pair<QString, QRgb>>> PansiyonHaftalikSekmesi::kartBilgisi(const Ogrenci &o) const
{
    QString ayrinti = QStringLiteral("No ") + o.numara + QStringLiteral("  •  ") + o.sinifGosterim();
    if (!o.oda.isEmpty())
        ayrinti += QStringLiteral("  •  Oda ") + o.oda;
    QList<std::pair<QString, QRgb>> cipler;
    const PansiyonHaftasi::Ozet z = hafta_->ozet(o.id);
    if (z.yok > 0)
        cipler.append({QString::number(z.yok) + QStringLiteral(" yok"), 0xFFD2453B});
    if (z.izinli > 0)
        cipler.append({QString::number(z.izinli) + QStringLiteral(" izinli"), 0xFFC9851A});
    if (z.yok == 0 && z.izinli == 0)
        cipler.append({QString::number(z.varSayisi) + QStringLiteral(" var"), 0xFF2F8F5B});
    return {ayrinti, cipler};
}

// i must be below satirSayisi(). The card is made without a parent; the list that asks for it
// places it.
QWidget *PansiyonHaftalikSekmesi::satir(int i) const
{
    const Ogrenci &o = liste_[i];
    const auto [ayrinti, cipler] = kartBilgisi(o);
    auto *k = new Kart(nullptr, 16, 12);
    k->setObjectName(QStringLiteral("ogrenci_karti"));
    auto *d = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    QLabel *ad = ortak::etiket(o.tamAd(), AppTheme::yazi(14.5, 700), ortak::TemaRengi::yazi, k);
    ad->setWordWrap(true);
    sol->addWidget(ad);
    QLabel *a = ortak::etiket(ayrinti, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, k);
    a->setObjectName(QStringLiteral("ayrinti"));
    sol->addWidget(a);
    d->addLayout(sol, 1);
    for (const auto &[metin, renk] : cipler) {
        auto *c = new SoftChip(metin, QColor::fromRgba(renk), std::nullopt, 11, k);
        c->setObjectName(QStringLiteral("cip"));
        d->addWidget(c, 0, Qt::AlignTop);
    }
    k->duzen()->addLayout(d);
    return k;
}

// Must contain whatever satir() draws, or a changed card would keep its old key. The id tells
// apart two students whose texts are the same.
QByteArray PansiyonHaftalikSekmesi::anahtar(int i) const
{
    const Ogrenci &o = liste_[i];
    const auto [ayrinti, cipler] = kartBilgisi(o);
    QStringList metinler{o.id, o.tamAd(), ayrinti};
    for (const auto &[metin, renk] : cipler)
        metinler << metin << QString::number(renk, 16);
    return raporlar_ekrani::anahtar(metinler);
}

void PansiyonHaftalikSekmesi::pdfAl()
{
    // A week without days stops here, because front() and back() below need at least one.
    if (!hafta_ || hafta_->gunler.isEmpty())
        return;
    const PansiyonHaftasi h = *hafta_;
    const std::optional<QString> oda = odaSuzgeci();
    raporlar_ekrani::pdfAc(this,
                           pdf_raporlari::pdfAdi(QStringLiteral("Pansiyon_Haftalik_Yoklama"), h.gunler.front().tarih,
                                                 h.gunler.back().tarih),
                           [h, oda](const RaporBasligi &c) { return pdf_raporlari::pansiyonHaftalikPdf(c, h, oda); });
}

void PansiyonHaftalikSekmesi::excelAl()
{
    if (!hafta_ || hafta_->gunler.isEmpty())
        return;
    const PansiyonHaftasi h = *hafta_;
    // The builder gets the whole week together with the room, while the download record counts the
    // filtered students.
    const std::optional<QString> oda = odaSuzgeci();
    const QString okul = raporlar_ekrani::okulAdi();
    const Tablo::Imza imza = raporlar_ekrani::imza(QStringLiteral("pansiyon"));
    const QString bas = h.gunler.front().tarih;
    const QString bit = h.gunler.back().tarih;
    excel_indirme::excelVer(this, excel_raporlari::excelAdi(QStringLiteral("Pansiyon_Haftalik_Yoklama"), bas, bit),
                            indirmeKaydi("pansiyon_haftalik", listelenen().size(), bas, bit),
                            [=] { return excel_raporlari::pansiyonHaftalikExcel(okul, h, oda, imza); });
}

// --- PansiyonRaporlari

PansiyonRaporlari::PansiyonRaporlari(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis,
                                     GunNobetcileri nobetciler, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , hafta_(hafta)
    , bugun_(bugun)
    , haftaDegis_(std::move(haftaDegis))
    , nobetciler_(std::move(nobetciler))
    , duzen_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("pansiyon_raporlari"));
    duzen_->setContentsMargins(0, 16, 0, 0);
    // Opens on the daily view, as haftalik_ starts false.
    kur();
}

// Builds both the pills and the view again. A new daily view starts at today and a new weekly one
// at hafta_, both with all rooms, so the day and the room chosen before are not carried over.
void PansiyonRaporlari::kur()
{
    // The click that leads here comes from a pill inside secici_. Deleting it at once would
    // destroy the sender within its own signal.
    if (secici_) {
        secici_->hide();
        secici_->deleteLater();
    }
    secici_ = new QWidget;
    secici_->setMaximumWidth(760);
    auto *sd = new QHBoxLayout(secici_);
    sd->setContentsMargins(16, 0, 16, 0);
    const std::pair<bool, const char *> secimler[] = {{false, "Günlük"}, {true, "Haftalık"}};
    for (const auto &[h, ad] : secimler) {
        auto *p = new SelectPill(QString::fromUtf8(ad), pansiyonVurgusu, haftalik_ == h, h ? Ikon::takvim : Ikon::saat, secici_);
        p->setObjectName(h ? QStringLiteral("haftalik") : QStringLiteral("gunluk"));
        // A plain copy, because before C++20 a lambda cannot capture a structured binding.
        const bool secim = h;
        connect(p, &QAbstractButton::clicked, this, [this, secim] { haftalikSec(secim); });
        sd->addWidget(p, 1);
    }
    // Put at index 0 so that it stands above the view, which is still in the layout at this point.
    duzen_->insertWidget(0, secici_, 0, Qt::AlignHCenter);
    if (gorunum_) {
        gorunum_->hide();
        gorunum_->deleteLater();
    }
    // The pointer to the other view is not reset here: it becomes null by itself once the deferred
    // deletion has run.
    if (haftalik_) {
        haftalikGorunum_ = new PansiyonHaftalikSekmesi(hafta_, bugun_, haftaDegis_);
        gorunum_ = haftalikGorunum_;
    } else {
        gunluk_ = new PansiyonSekmesi(bugun_, nobetciler_);
        gorunum_ = gunluk_;
    }
    duzen_->addWidget(gorunum_, 1);
}

void PansiyonRaporlari::haftalikSec(bool haftalik)
{
    // Without this a press on the pill already chosen would throw away the loaded view and load it
    // again.
    if (haftalik == haftalik_)
        return;
    haftalik_ = haftalik;
    kur();
}

// The week is kept under the daily view too, for the next weekly view kur() makes. haftalik_ is
// tested besides the pointer because a replaced weekly view can still exist, waiting for its
// deletion.
void PansiyonRaporlari::haftaVer(QDate hafta)
{
    if (hafta == hafta_)
        return;
    hafta_ = hafta;
    if (haftalik_ && haftalikGorunum_)
        haftalikGorunum_->haftaVer(hafta);
}

// Kept for daily views made later and passed to the living one. Nothing is redrawn, as the names
// go only into the documents, which read them when asked for.
void PansiyonRaporlari::nobetcileriVer(GunNobetcileri nobetciler)
{
    nobetciler_ = std::move(nobetciler);
    if (gunluk_)
        gunluk_->nobetcileriVer(nobetciler_);
}

// From the weekly view this makes a fresh daily one that loads today. If the daily view is already
// shown nothing happens, and its day and room stay.
void PansiyonRaporlari::birakildi()
{
    haftalikSec(false);
}
