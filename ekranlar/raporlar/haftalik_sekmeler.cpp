/*
 * Builds the two weekly tabs of the report screen, one for school-bus marks and one for
 * dining-hall marks. Each tab gives its address in yol(), turns the answer into a report in al(),
 * and from that report makes a summary card in ozet() and a card per student in satir(), with
 * anahtar() spelling out what the card shows. GunKutulari paints a student's week inside the card.
 * The week, today's date and the duty teachers live in HaftalikSekme, and the PDF and Excel
 * actions copy what they need before handing on a builder.
 */
#include "ekranlar/raporlar/haftalik_sekmeler.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/rapor_verileri.h"
#include "raporlar/yoklama_belgeleri.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using tema_renk::yesil;

// The title takes all the stretch, so a chip keeps its natural width at the end of the row.
// Without one the row holds the title alone and there is no "sayac" to find.
QWidget *baslikSatiri(const QString &baslik, std::optional<QString> cip)
{
    auto *w = new QWidget;
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(ortak::etiket(baslik, AppTheme::yazi(16, 700), ortak::TemaRengi::yazi, w), 1);
    if (cip) {
        auto *c = new SoftChip(*cip, QColor::fromRgba(0xFFB9532F), std::nullopt, 11, w);
        c->setObjectName(QStringLiteral("sayac"));
        d->addWidget(c);
    }
    return w;
}

// The object name is read as Latin-1, so ad has to stay within that set. Wrapping lets a long text
// grow downwards instead of widening the card.
QLabel *ikincil(const QString &metin, const char *ad, QWidget *ebeveyn = nullptr)
{
    QLabel *l = ortak::etiket(metin, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, ebeveyn);
    l->setObjectName(QString::fromLatin1(ad));
    l->setWordWrap(true);
    return l;
}

// Builds the part both tabs share. The layout holding the name must stay the first item of the
// card, because YemekSekmesi::satir() fetches item 0 and adds the day count to it.
Kart *ogrenciKarti(const Ogrenci &o, const QString &ayrinti)
{
    auto *k = new Kart(nullptr, 16, 12);
    k->setObjectName(QStringLiteral("ogrenci_karti"));
    QLabel *ad = ortak::etiket(o.tamAd(), AppTheme::yazi(14, 700), ortak::TemaRengi::yazi, k);
    ad->setObjectName(QStringLiteral("ad"));
    ad->setWordWrap(true);
    auto *ust = new QHBoxLayout;
    ust->addWidget(ad, 1);
    k->duzen()->addLayout(ust);
    k->duzen()->addWidget(ikincil(ayrinti, "ayrinti", k));
    return k;
}

QString gunAdi(int sira)
{
    return rapor_verileri::kisaGunAdi(sira);
}

// Serves both the card and its key, so a new number, class or village changes the key as well.
QString servisAyrintisi(const Ogrenci &o)
{
    return QStringLiteral("No ") + o.numara + QStringLiteral("  •  ") + o.sinifGosterim() + QStringLiteral("  •  ") +
           (o.koy.isEmpty() ? QStringLiteral("Köy girilmemiş") : o.koy);
}

// The marks of a row of day boxes as text: what the boxes show.
QString gunKutusuMetni(const QList<GunKutulari::Gun> &gunler)
{
    // Each day gives exactly two characters, with '-' where there is no second mark. The days
    // (true, false) and (false, none) give "100-". The fixed width keeps two different weeks from
    // giving the same text.
    QString m;
    for (const GunKutulari::Gun &g : gunler)
        m += QLatin1Char(g.first ? '1' : '0') + QLatin1Char(!g.second ? '-' : *g.second ? '1' : '0');
    return m;
}

} // namespace

// --- GunKutulari

GunKutulari::GunKutulari(const QList<Gun> &gunler, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , gunler_(gunler.mid(0, 5))
{
    setObjectName(QStringLiteral("gun_kutulari"));
    // Asks whether a second mark exists, not what it says. A second mark is drawn from 48 to 68
    // and needs the 72; a single one ends at 46 and fits in 54. The first day decides for the
    // whole row.
    setMinimumHeight(gunler_.isEmpty() || !gunler_.front().second ? 54 : 72);
}

QString GunKutulari::metin() const
{
    QStringList gunler;
    for (const Gun &g : gunler_) {
        QString m = g.first ? QStringLiteral("+") : QStringLiteral("–");
        // A second mark that is present but false still writes "/–"; one that is absent writes
        // nothing.
        if (g.second)
            m += QLatin1Char('/') + (*g.second ? QStringLiteral("+") : QStringLiteral("–"));
        gunler.append(m);
    }
    return gunler.join(QLatin1Char(' '));
}

void GunKutulari::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool koyu = AppColors::dark(this);
    const int n = int(gunler_.size());
    // Has to come before the division by n.
    if (n == 0)
        return;
    // n boxes leave n - 1 gaps of 4 pixels. At a width of 516 with five boxes, (516 - 16) / 5
    // gives 100, and the boxes start at 0, 104, 208, 312 and 416.
    const double genislik = (width() - 4.0 * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        const QRectF kutu(i * (genislik + 4), 0, genislik, height());
        p.setPen(Qt::NoPen);
        p.setBrush(koyu ? QColor(0x22, 0x2C, 0x45) : QColor(0xF1, 0xE9, 0xDF));
        p.drawRoundedRect(kutu, 8, 8);
        p.setFont(AppTheme::yazi(11, 700));
        p.setPen(AppColors::secondaryText(this));
        p.drawText(QRectF(kutu.left(), 6, kutu.width(), 16), Qt::AlignCenter, gunAdi(i + 1));
        // Sets its own font and pen on each call, since drawing the day's name has changed both. A
        // missing mark is faded to 60 percent so that it recedes beside a green plus.
        const auto isaret = [&](bool var, double y) {
            p.setFont(AppTheme::yazi(15, 700));
            QColor renk = var ? AppColors::onTint(koyu, yesil) : AppColors::secondaryText(this);
            if (!var)
                renk.setAlphaF(0.6);
            p.setPen(renk);
            p.drawText(QRectF(kutu.left(), y, kutu.width(), 20), Qt::AlignCenter,
                       var ? QStringLiteral("+") : QStringLiteral("–"));
        };
        isaret(gunler_[i].first, 26);
        if (gunler_[i].second)
            isaret(*gunler_[i].second, 48);
    }
}

// --- HaftalikSekme

HaftalikSekme::HaftalikSekme(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis, GunNobetcileri nobetciler,
                             QWidget *ebeveyn)
    // Numbered: an answer for the week before drops.
    : RaporGorunumu(true, ebeveyn)
    , hafta_(hafta)
    , bugun_(bugun)
    , haftaDegis_(std::move(haftaDegis))
    , nobetciler_(std::move(nobetciler))
{
}

void HaftalikSekme::haftaVer(QDate hafta)
{
    if (hafta == hafta_)
        return;
    // The week has to be set before the load starts, because yol() builds the address from hafta_.
    hafta_ = hafta;
    yukle();
}

QWidget *HaftalikSekme::ust()
{
    // secici_ is a QPointer, so it reads as null once the picker it followed is destroyed. The 5
    // is the length of the week in days; the clothing tab passes 7.
    return HaftaSecici::tut(secici_, hafta_, bugun_, haftaDegis_, 5);
}

// --- ServisSekmesi

QString ServisSekmesi::yol() const
{
    // The address depends on the week alone. The village is filtered from the report in hand, so
    // choosing another one needs no request.
    return QStringLiteral("/v1/raporlar/servis?hafta=") + raporlar_ekrani::iso(hafta_);
}

void ServisSekmesi::al(const Json &cevap)
{
    rapor_ = ServisRaporu::json(cevap);
    // Filtered by the village already chosen, so a reload of the report does not lose the choice.
    liste_ = rapor_->listelenen(koy_);
}

void ServisSekmesi::temizle()
{
    // The list must go with the report: satirSayisi() counts liste_, while gunler() reads rapor_
    // without a check, so rows may not outlive it.
    rapor_.reset();
    liste_.clear();
    koy_ = rapor_verileri::hepsi();
}

void ServisSekmesi::koySec(const QString &koy)
{
    // Works from the report in hand and then redraws. With no report yet the list is empty, and
    // al() applies the kept choice when one arrives.
    koy_ = koy;
    liste_ = rapor_ ? rapor_->listelenen(koy_) : QList<Ogrenci>();
    ciz();
}

std::optional<QString> ServisSekmesi::koySuzgeci() const
{
    // Turns the marker for all villages into no value for the documents. An empty string remains a
    // real filter: excelAl() writes it out as the students whose village has not been entered.
    return rapor_verileri::hepsiMi(koy_) ? std::nullopt : std::optional(koy_);
}

std::vector<QWidget *> ServisSekmesi::ozet()
{
    // The report is read below without a check, so this may run only when yuklendi() is true.
    const QList<Ogrenci> &liste = liste_;
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kart->setObjectName(QStringLiteral("ozet_karti"));
    kd->addWidget(baslikSatiri(QStringLiteral("Haftalık devam çizelgesi"),
                               QString::number(liste.size()) + QStringLiteral(" öğrenci")));
    kd->addWidget(ikincil(QStringLiteral("Köy / güzergâh"), "koy_etiketi", kart));
    auto *secim = new QComboBox(kart);
    secim->setObjectName(QStringLiteral("koy_secimi"));
    // Each entry carries the village itself as its data, apart from the label on show. Both
    // koySec() and the search for the current entry go by the data, so a label can change freely.
    secim->addItem(QStringLiteral("Bütün köyler"), rapor_verileri::hepsi());
    QFont kalin = secim->font();
    kalin.setBold(true);
    secim->setItemData(0, kalin, Qt::FontRole);
    for (const QString &k : rapor_->koyler)
        secim->addItem(rapor_verileri::koyAdi(k), k);
    secim->setCurrentIndex(std::max(0, secim->findData(koy_)));
    // The activated signal comes from a choice by the user, not from setCurrentIndex(). Building
    // the card therefore does not call koySec(), which would draw the card again.
    connect(secim, &QComboBox::activated, this, [this, secim](int i) {
        koySec(i < 0 ? rapor_verileri::hepsi() : secim->itemData(i).toString());
    });
    // The location symbol in front of the selector.
    auto *koySatiri = new QHBoxLayout;
    koySatiri->setSpacing(8);
    auto *konum = new QLabel(kart);
    ortak::ikonVer(konum, Ikon::konum, 18, ortak::TemaRengi::vurguYazi);
    koySatiri->addWidget(konum);
    koySatiri->addWidget(secim, 1);
    kd->addLayout(koySatiri);
    // With nobody listed, both buttons get an empty function in place of an export.
    const bool var = !liste.isEmpty();
    kd->addWidget(raporlar_ekrani::dugmeler(
        raporlar_ekrani::pdfDugmesi(QStringLiteral("Haftalık çizelgeyi PDF al"),
                                    var ? std::function<void()>([this] { pdfAl(); }) : nullptr),
        excel_indirme::excelDugmesi(var ? std::function<void()>([this] { excelAl(); }) : nullptr)));
    kd->addWidget(ikincil(QStringLiteral("Aşağıdaki listede her günün ilk işareti sabah gelişi, ikincisi akşam dönüşüdür. "
                                         "PDF'te geldi / gitti sütunları, günlük toplamlar ve nöbetçi öğretmenlerin imza "
                                         "kutuları yer alır."),
                          "not", kart));
    std::vector<QWidget *> parcalar{kart};
    // The notice is added below the summary card rather than replacing it, so another village can
    // still be chosen from an empty list.
    if (liste.isEmpty())
        parcalar.push_back(raporlar_ekrani::bos(QStringLiteral("Taşımalı listesinde öğrenci yok.")));
    return parcalar;
}

int ServisSekmesi::satirSayisi() const
{
    return int(liste_.size());
}

QList<GunKutulari::Gun> ServisSekmesi::gunler(const Ogrenci &o) const
{
    // One entry per day in the report's order, the morning mark first and the evening mark second.
    // GunKutulari keeps no more than the first five.
    QList<GunKutulari::Gun> l;
    for (const QString &g : rapor_->gunler)
        l.append({rapor_->sabah(o.id, g), rapor_->aksam(o.id, g)});
    return l;
}

QWidget *ServisSekmesi::satir(int i) const
{
    const Ogrenci &o = liste_[i];
    Kart *k = ogrenciKarti(o, servisAyrintisi(o));
    k->duzen()->addWidget(new GunKutulari(gunler(o), k));
    return k;
}

QByteArray ServisSekmesi::anahtar(int i) const
{
    // Must cover whatever satir() puts on the card: a detail shown but left out here could change
    // without changing the key. The id parts two students whose cards look alike.
    const Ogrenci &o = liste_[i];
    return raporlar_ekrani::anahtar({o.id, o.tamAd(), servisAyrintisi(o), gunKutusuMetni(gunler(o))});
}

void ServisSekmesi::pdfAl()
{
    // Can be called before a report is loaded, and front() and back() below need at least one day.
    if (!rapor_ || rapor_->gunler.isEmpty())
        return;
    // The builder holds copies and not the tab, so a new week, village or duty list does not alter
    // a document already under way.
    const ServisRaporu r = *rapor_;
    const std::optional<QString> koy = koySuzgeci();
    const GunNobetcileri n = nobetciler_;
    raporlar_ekrani::pdfAc(this,
                           pdf_raporlari::pdfAdi(QStringLiteral("Tasimali_Servis_Cizelgesi"), r.gunler.front(),
                                                 r.gunler.back()),
                           [r, koy, n](const RaporBasligi &c) { return pdf_raporlari::servisPdf(c, r, koy, n); });
}

void ServisSekmesi::excelAl()
{
    if (!rapor_ || rapor_->gunler.isEmpty())
        return;
    const ServisRaporu r = *rapor_;
    const std::optional<QString> koy = koySuzgeci();
    const GunNobetcileri n = nobetciler_;
    const QString okul = raporlar_ekrani::okulAdi();
    const Tablo::Imza imza = raporlar_ekrani::imza(QStringLiteral("tasimali"));
    // adet counts the students left after the village filter, while r still holds the whole
    // report; the builder is given the filter beside it.
    Json kayit{{"rapor", "servis"}, {"adet", liste_.size()}, {"baslangic", r.gunler.front().toStdString()},
               {"bitis", r.gunler.back().toStdString()}};
    if (koy)
        kayit["suzgec"] = (koy->isEmpty() ? QStringLiteral("köyü girilmemiş") : *koy).toStdString();
    // The builder names locals alone, so [=] copies those and does not capture the tab.
    excel_indirme::excelVer(this,
                            excel_raporlari::excelAdi(QStringLiteral("Tasimali_Servis_Cizelgesi"), r.gunler.front(),
                                                      r.gunler.back()),
                            std::move(kayit), [=] { return excel_raporlari::servisExcel(okul, r, koy, imza, n); });
}

// --- YemekSekmesi

QString YemekSekmesi::yol() const
{
    return QStringLiteral("/v1/raporlar/yemek?hafta=") + raporlar_ekrani::iso(hafta_);
}

void YemekSekmesi::al(const Json &cevap)
{
    // This tab has no filter, so no separate list is kept and the rows come straight from the
    // report.
    rapor_ = YemekRaporu::json(cevap);
}

std::vector<QWidget *> YemekSekmesi::ozet()
{
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kart->setObjectName(QStringLiteral("ozet_karti"));
    kd->addWidget(baslikSatiri(QStringLiteral("Yemek takip çizelgesi"), std::nullopt));
    kd->addWidget(ikincil(QString::number(rapor_->ogrenciler.size()) + QStringLiteral(" öğrenci  •  Bu hafta toplam ") +
                              QString::number(rapor_->haftaToplami()) + QStringLiteral(" öğün"),
                          "toplam", kart));
    auto *toplamlar = new QHBoxLayout;
    toplamlar->setSpacing(6);
    const bool koyu = AppColors::dark(kart);
    for (const QString &g : rapor_->gunler) {
        auto *kutu = new QWidget(kart);
        kutu->setObjectName(QStringLiteral("gun_toplami"));
        kutu->setAttribute(Qt::WA_StyledBackground);
        kutu->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                                .arg(koyu ? QStringLiteral("#222C45") : QStringLiteral("#F1E9DF")));
        auto *d = new QVBoxLayout(kutu);
        // The report's days are ISO text: "2024-03-05" is shown as "05.03". A text that is no date
        // gives an empty label.
        d->addWidget(ikincil(QDate::fromString(g, Qt::ISODate).toString(QStringLiteral("dd.MM")), "gun", kutu), 0,
                     Qt::AlignHCenter);
        QLabel *sayi = ortak::etiket(QString::number(rapor_->gunToplami(g)), AppTheme::yazi(22, 800),
                                     AppColors::onTint(koyu, yesil), kutu);
        sayi->setObjectName(QStringLiteral("sayi"));
        d->addWidget(sayi, 0, Qt::AlignHCenter);
        toplamlar->addWidget(kutu, 1);
    }
    kd->addLayout(toplamlar);
    const bool var = !rapor_->ogrenciler.isEmpty();
    kd->addWidget(raporlar_ekrani::dugmeler(
        raporlar_ekrani::pdfDugmesi(QStringLiteral("Yemek çizelgesini PDF al"),
                                    var ? std::function<void()>([this] { pdfAl(); }) : nullptr),
        excel_indirme::excelDugmesi(var ? std::function<void()>([this] { excelAl(); }) : nullptr)));
    std::vector<QWidget *> parcalar{kart};
    if (!var)
        parcalar.push_back(raporlar_ekrani::bos(QStringLiteral("Yemekhane listesinde öğrenci yok.")));
    return parcalar;
}

int YemekSekmesi::satirSayisi() const
{
    return int(rapor_->ogrenciler.size());
}

QList<GunKutulari::Gun> YemekSekmesi::gunler(const Ogrenci &o) const
{
    QList<GunKutulari::Gun> l;
    // Leaving out the second mark makes GunKutulari draw one sign per day and use its lower height
    // of 54.
    for (const QString &g : rapor_->gunler)
        l.append({rapor_->yedi(o.id, g), std::nullopt});
    return l;
}

QWidget *YemekSekmesi::satir(int i) const
{
    const Ogrenci &o = rapor_->ogrenciler[i];
    Kart *k = ogrenciKarti(o, QStringLiteral("No ") + o.numara + QStringLiteral("  •  ") + o.sinifGosterim());
    const int n = rapor_->yedigiGunler(o.id);
    // Coloured anew at each switch of the theme: a kept row outlives it.
    QLabel *sayi = ortak::etiket(QString::number(n) + QStringLiteral(" / 5 gün"), AppTheme::yazi(13, 700),
                                 ortak::TemaRengi::ikincilYazi, k);
    // One day with a meal is enough for green. A count of 3 reads "3 / 5 gün" in green, while 0
    // keeps the secondary colour.
    if (n >= 1)
        ortak::tonRengiVer(sayi, yesil);
    sayi->setObjectName(QStringLiteral("gun_sayisi"));
    // Item 0 is the layout with the name from ogrenciKarti(). The cast gives null if anything else
    // comes first, so the two functions have to change together.
    qobject_cast<QHBoxLayout *>(k->duzen()->itemAt(0)->layout())->addWidget(sayi);
    k->duzen()->addWidget(new GunKutulari(gunler(o), k));
    return k;
}

QByteArray YemekSekmesi::anahtar(int i) const
{
    const Ogrenci &o = rapor_->ogrenciler[i];
    return raporlar_ekrani::anahtar({o.id, o.tamAd(), o.numara, o.sinifGosterim(), gunKutusuMetni(gunler(o))});
}

void YemekSekmesi::pdfAl()
{
    // The file name takes the first and last day, so a report without days stops here.
    if (!rapor_ || rapor_->gunler.isEmpty())
        return;
    const YemekRaporu r = *rapor_;
    const GunNobetcileri n = nobetciler_;
    raporlar_ekrani::pdfAc(this,
                           pdf_raporlari::pdfAdi(QStringLiteral("Yemek_Takip_Cizelgesi"), r.gunler.front(), r.gunler.back()),
                           [r, n](const RaporBasligi &c) { return pdf_raporlari::yemekPdf(c, r, n); });
}

void YemekSekmesi::excelAl()
{
    if (!rapor_ || rapor_->gunler.isEmpty())
        return;
    const YemekRaporu r = *rapor_;
    const GunNobetcileri n = nobetciler_;
    const QString okul = raporlar_ekrani::okulAdi();
    const Tablo::Imza imza = raporlar_ekrani::imza(QStringLiteral("yemekhane"));
    // adet counts the report's whole list, and no "suzgec" is written because this tab does not
    // filter.
    Json kayit{{"rapor", "yemek"}, {"adet", r.ogrenciler.size()}, {"baslangic", r.gunler.front().toStdString()},
               {"bitis", r.gunler.back().toStdString()}};
    excel_indirme::excelVer(this,
                            excel_raporlari::excelAdi(QStringLiteral("Yemek_Takip_Cizelgesi"), r.gunler.front(),
                                                      r.gunler.back()),
                            std::move(kayit), [=] { return excel_raporlari::yemekExcel(okul, r, imza, n); });
}
