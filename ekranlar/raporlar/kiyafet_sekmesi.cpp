/*
 * Shows dress-code breaches in three views chosen by pills: a week's list, a count per student
 * over a range of dates, and the notices to parents, which tebligat_ draws. mod_ holds the view as
 * 0, 1 or 2, and ciz() builds that view and passes it to goster(). Setters change the state and
 * then redraw or reload. haftaYukle() and aralikYukle() fetch, store a report or an error, and
 * call ciz() again. Week and range keep separate reports, so changing the view loses neither.
 */
#include "ekranlar/raporlar/kiyafet_sekmesi.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tarih_secici.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/kiyafet_belgeleri.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {


QString gun(const QString &metin)
{
    // Turns "2024-03-05" into "05.03.2024". A text that is no ISO date gives an empty string.
    return QDate::fromString(metin, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
}

QWidget *baslikSatiri(const QString &baslik, const QString &cip, QWidget *ebeveyn)
{
    auto *w = new QWidget(ebeveyn);
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(ortak::etiket(baslik, AppTheme::yazi(16, 700), ortak::TemaRengi::yazi, w), 1);
    auto *c = new SoftChip(cip, tema_renk::kirmizi, std::nullopt, 11, w);
    c->setObjectName(QStringLiteral("sayac"));
    d->addWidget(c);
    return w;
}

// What a row of the weekly list shows.
QByteArray ihlalAnahtari(int sira, const RaporIhlali &i)
{
    // The first sira is the row's position and i.sira the student's own count of breaches; the row
    // shows both, so both are here, and a row that moves gets a new key. The criteria are joined
    // by a control character rather than a comma, so that one criterion containing a comma does
    // not look like two.
    return raporlar_ekrani::anahtar({QString::number(sira), i.ogrenci.id, i.zaman.toString(Qt::ISODateWithMs),
                                     i.ogrenci.tamAd(), i.ogrenci.sinifGosterim(), QString::number(i.sira),
                                     i.ogrenci.numara, i.tarih, i.kaydeden, i.kriterler.join(QChar(0x1E)),
                                     i.aciklama});
}

// One row of the weekly list.
QWidget *ihlalSatiri(int sira, const RaporIhlali &i)
{
    auto *k = new Kart(nullptr, 16, 12);
    k->setObjectName(QStringLiteral("ihlal_satiri"));
    auto *ust = new QHBoxLayout;
    ust->addWidget(raporlar_ekrani::satirMetni(QString::number(sira) + QStringLiteral(". ") + i.ogrenci.tamAd(), AppTheme::yazi(14.5, 700),
                              ortak::TemaRengi::yazi, k, "ad"),
                   1);
    // A student without a class gets no chip rather than an empty one.
    if (const QString s = i.ogrenci.sinifGosterim(); !s.isEmpty())
        ust->addWidget(new SoftChip(s, tema_renk::vurgu, std::nullopt, 11, k));
    // i.sira tells which breach of the student this is, not the place in the list. The first is
    // amber, and any other number is red.
    auto *kacinci = new SoftChip(QString::number(i.sira) + QStringLiteral(". ihlal"), i.sira == 1 ? tema_renk::kehribar : tema_renk::kirmizi,
                                 std::nullopt, 11, k);
    kacinci->setObjectName(QStringLiteral("kacinci"));
    ust->addWidget(kacinci);
    k->duzen()->addLayout(ust);
    k->duzen()->addWidget(raporlar_ekrani::satirMetni(QStringLiteral("No ") + i.ogrenci.numara + QStringLiteral("  •  ") + gun(i.tarih) +
                                         QStringLiteral("  •  ") + i.kaydeden,
                                     AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, k, "ayrinti"));
    // Criteria and note are optional. Each line is left out when it has nothing to say, so no bare
    // label is shown.
    if (!i.kriterler.isEmpty())
        k->duzen()->addWidget(raporlar_ekrani::satirMetni(QStringLiteral("İhlaller: ") + i.kriterler.join(QStringLiteral(", ")),
                                         AppTheme::yazi(12.5), ortak::TemaRengi::yazi, k));
    if (!i.aciklama.isEmpty()) {
        QFont f = AppTheme::yazi(12);
        f.setItalic(true);
        k->duzen()->addWidget(raporlar_ekrani::satirMetni(QStringLiteral("Not: ") + i.aciklama, f, ortak::TemaRengi::ikincilYazi, k));
    }
    return k;
}

QStringList ozetGunleri(const IhlalOzeti &o, const QString &bicim)
{
    // One date per breach, in the order of the list. Two breaches on one day give that day twice,
    // so the dates match the count on the chip as long as adet() counts the same list.
    QStringList gunler;
    for (const RaporIhlali &i : o.ihlaller)
        gunler.append(QDate::fromString(i.tarih, Qt::ISODate).toString(bicim));
    return gunler;
}

// What a row of the count view shows.
QByteArray ozetAnahtari(int sira, const IhlalOzeti &o, const QString &bicim)
{
    // Takes its dates through the same function and format as the row, so a change of format alone
    // also changes the key.
    return raporlar_ekrani::anahtar({QString::number(sira), o.ogrenci.id, o.ogrenci.tamAd(), QString::number(o.adet()),
                                     o.ogrenci.numara, o.ogrenci.sinifGosterim(), o.kriterOzeti(),
                                     ozetGunleri(o, bicim).join(QChar(0x1E))});
}

QWidget *ozetSatiri(int sira, const IhlalOzeti &o, const QString &bicim)
{
    auto *k = new Kart(nullptr, 16, 12);
    k->setObjectName(QStringLiteral("ozet_satiri"));
    auto *ust = new QHBoxLayout;
    ust->addWidget(raporlar_ekrani::satirMetni(QString::number(sira) + QStringLiteral(". ") + o.ogrenci.tamAd(), AppTheme::yazi(14.5, 700),
                              ortak::TemaRengi::yazi, k, "ad"),
                   1);
    ust->addWidget(new SoftChip(QString::number(o.adet()) + QStringLiteral(" ihlal"), tema_renk::kirmizi, std::nullopt, 11, k));
    k->duzen()->addLayout(ust);
    k->duzen()->addWidget(raporlar_ekrani::satirMetni(QStringLiteral("No ") + o.ogrenci.numara + QStringLiteral("  •  ") +
                                         o.ogrenci.sinifGosterim(),
                                     AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, k));
    // The summary is fetched once and tested in the same statement; an empty one adds no line.
    if (const QString kr = o.kriterOzeti(); !kr.isEmpty())
        k->duzen()->addWidget(raporlar_ekrani::satirMetni(QStringLiteral("İhlaller: ") + kr, AppTheme::yazi(12), ortak::TemaRengi::yazi, k));
    k->duzen()->addWidget(raporlar_ekrani::satirMetni(
        QStringLiteral("Tarihler: ") + ozetGunleri(o, bicim).join(QStringLiteral(", ")), AppTheme::yazi(11.5),
        ortak::TemaRengi::ikincilYazi, k, "tarihler"));
    return k;
}

} // namespace

// The range starts as the month so far: with today on 17 May, 1 - 17 moves back 16 days, so bas_
// is 1 May and bit_ is the 17th. tebligat_ reaches back into the tab through four functions: a
// fetch, a redraw, the pills and the rows on view. The last gives an empty list outside mode 2 or
// while there is no body yet.
KiyafetSekmesi::KiyafetSekmesi(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis,
                               YonlendirmeHedefi *turHedefi, YonlendirmeHedefi *haftaHedefi, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , hafta_(hafta)
    , bugun_(bugun)
    , haftaDegis_(std::move(haftaDegis))
    , turHedefi_(turHedefi)
    , haftaHedefi_(haftaHedefi)
    , duzen_(new QVBoxLayout(this))
    , bas_(bugun.addDays(1 - bugun.day()))
    , bit_(bugun)
    , tebligat_(bugun, this,
                {[this](QDate b, QDate s) { return getir(b, s); }, [this] { ciz(); }, [this] { return modSecici(); },
                 [this] { return mod_ == 2 && govde_ ? govde_->satirlar() : QList<QWidget *>(); }})
{
    setObjectName(QStringLiteral("kiyafet_sekmesi"));
    duzen_->setContentsMargins(0, 0, 0, 0);
    // F5, the return to the section and the 30-second clock reload the view
    // shown, quietly and over its week, range and filter.
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return tazele(); });
    ciz();
    // Just the week is loaded at the start. The range and the notices wait until modSec() first
    // opens them.
    haftaYukle();
}

QCoro::Task<KiyafetRaporu> KiyafetSekmesi::getir(QDate bas, QDate bit)
{
    // Serves the week, the range and the notices alike, with both ends in the address as ISO
    // dates. Nothing is caught here, so a failure passes to whoever awaits the task.
    const QString yol = QStringLiteral("/v1/raporlar/kiyafet?baslangic=") + raporlar_ekrani::iso(bas) + QStringLiteral("&bitis=") + raporlar_ekrani::iso(bit);
    const Json cevap = co_await raporlar_ekrani::getir(yol);
    co_return KiyafetRaporu::json(cevap);
}

void KiyafetSekmesi::haftaVer(QDate hafta)
{
    if (hafta == hafta_)
        return;
    hafta_ = hafta;
    // The former report is not cleared here, so its rows can stay on view until the new week
    // answers.
    ciz();
    haftaYukle();
}

QCoro::Task<> KiyafetSekmesi::haftaYukle(bool sessiz)
{
    // hafta_ can change during the wait, so the week asked for is kept in w and compared with it
    // when the answer comes. An answer for a week left behind is thus not shown. The request
    // covers seven days, from w to w plus 6.
    const QDate w = hafta_;
    // A quiet load touches neither the flag nor the old error, so the view stays as it is while
    // the request runs.
    if (!sessiz) {
        haftaYukleniyor_ = true;
        haftaHatasi_.reset();
        ciz();
    }
    // Shown while the week is still the one chosen.
    co_await raporlar_ekrani::sonucuGoster<KiyafetRaporu>(
        this, getir(w, w.addDays(6)), sessiz, [this, w] { return hafta_ == w; },
        [this, sessiz](const std::optional<KiyafetRaporu> &rapor, const QString &hata) {
            if (rapor) {
                // The class chosen may have no breach in the new report. The filter then goes back
                // to all; otherwise the list would be narrowed by a class the selector no longer
                // offers.
                const QList<SinifSuzgeci> secenekler = SinifSuzgeci::secenekler(rapor_verileri::ihlalOgrencileri(*rapor));
                if (!secenekler.contains(suzgec_))
                    suzgec_ = SinifSuzgeci::hepsi();
                haftaRaporu_ = rapor;
                haftaHatasi_.reset();
            } else {
                // The report already held is kept. haftaGorunumu() hides its rows while the error
                // stands.
                haftaHatasi_ = hata;
            }
            // A quiet load did not raise the flag, so it must not lower it: another load that did
            // may still be running.
            if (!sessiz)
                haftaYukleniyor_ = false;
            ciz();
        },
        0);
}

QCoro::Task<> KiyafetSekmesi::aralikYukle(bool sessiz)
{
    // A visible load takes a new number and a quiet one borrows the current number. If loads 4 and
    // 5 overlap, the answer to 4 finds the counter at 5 and is dropped, whichever arrives first. A
    // quiet load begun under 5 counts until a visible load takes 6.
    const int t = sessiz ? aralikSayaci_ : ++aralikSayaci_;
    if (!sessiz) {
        aralikYukleniyor_ = true;
        aralikHatasi_.reset();
        ciz();
    }
    co_await raporlar_ekrani::sonucuGoster<KiyafetRaporu>(
        this, getir(bas_, bit_), sessiz, [this, t] { return aralikSayaci_ == t; },
        [this, sessiz](const std::optional<KiyafetRaporu> &rapor, const QString &hata) {
            if (rapor) {
                aralikRaporu_ = rapor;
                aralikHatasi_.reset();
            } else {
                aralikHatasi_ = hata;
            }
            // As with the week, the flag belongs to the visible load that raised it.
            if (!sessiz)
                aralikYukleniyor_ = false;
            ciz();
        },
        1);
}

QCoro::Task<> KiyafetSekmesi::tazele()
{
    // Reloads the view on show and leaves the other two alone. The range and the notices are
    // refreshed only once they have a report, as their first load belongs to modSec().
    if (mod_ == 1) {
        if (aralikRaporu_)
            co_await aralikYukle(true);
        co_return;
    }
    if (mod_ == 2) {
        if (tebligat_.rapor())
            co_await tebligat_.listeYukle(true);
        co_return;
    }
    co_await haftaYukle(true);
}

void KiyafetSekmesi::modSec(int mod)
{
    // Any number other than 1 or 2 falls back to the weekly list, so mod_ stays within the three
    // views ciz() knows.
    mod_ = mod == 1 || mod == 2 ? mod : 0;
    // Another view: it opens at its top.
    ciz(true);
    // The first visit loads and later ones reuse the report. After a failure there is still no
    // report, so coming back tries again. The flag stops a second load from starting beside one
    // that is running.
    if (mod_ == 1 && !aralikRaporu_ && !aralikYukleniyor_)
        aralikYukle();
    if (mod_ == 2 && !tebligat_.rapor() && !tebligat_.yukleniyor())
        tebligat_.listeYukle();
}

void KiyafetSekmesi::suzgecSec(const SinifSuzgeci &suzgec)
{
    // The filter works on the report in hand, so a redraw is enough and no request is made.
    suzgec_ = suzgec;
    ciz();
}

void KiyafetSekmesi::tarihKoy(bool baslangic, QDate gun)
{
    // Keeps bas_ no later than bit_ by pulling the other end along. From 1 to 10 May, a start of
    // 15 May gives 15 to 15 May, and an end of 20 April gives 20 to 20 April.
    if (baslangic) {
        bas_ = gun;
        if (bit_ < gun)
            bit_ = gun;
    } else {
        bit_ = gun;
        if (bas_ > gun)
            bas_ = gun;
    }
    // Unlike the class filter, a new range needs new data: the report held covers the former
    // dates.
    aralikYukle();
}

void KiyafetSekmesi::esikYaz(const QString &metin)
{
    // Kept as the text typed, not as a number, so the redrawn field shows the same characters, an
    // empty field included.
    esikMetni_ = metin;
    ciz();
}

int KiyafetSekmesi::esik() const
{
    // Worked out from the text at each call, so the list, the caption and the exports share one
    // threshold.
    return rapor_verileri::esik(esikMetni_);
}

QList<RaporIhlali> KiyafetSekmesi::listelenen() const
{
    // Gives an empty list while there is no report, so the view can ask for it before the first
    // answer.
    return haftaRaporu_ ? rapor_verileri::haftalikListe(*haftaRaporu_, suzgec_) : QList<RaporIhlali>();
}

QList<IhlalOzeti> KiyafetSekmesi::ozetler() const
{
    // The threshold is applied here and not in the request, so typing another number regroups the
    // breaches already loaded.
    return aralikRaporu_ ? IhlalOzeti::grupla(aralikRaporu_->ihlaller, esik()) : QList<IhlalOzeti>();
}

void KiyafetSekmesi::tarihSec(bool baslangic)
{
    // The lambda captures nothing and takes its values as arguments, which are copied into the
    // coroutine. Captures would be lost with the temporary lambda at the first wait. The QPointer
    // turns null if the tab is destroyed while the date picker is open, so ben has to be tested
    // again before it is used.
    [](QPointer<KiyafetSekmesi> ben, bool baslangic) -> QCoro::Task<> {
        const QDate secili = baslangic ? ben->bas_ : ben->bit_;
        const QDate bugun = ben->bugun_;
        const QString yardim = baslangic ? QStringLiteral("BAŞLANGIÇ TARİHİ") : QStringLiteral("BİTİŞ TARİHİ");
        // The earliest day offered is 1 January 2024, or today if the clock stands before that, so
        // the lower bound cannot pass the upper one.
        const std::optional<QDate> g = co_await tarih_secici::sec(ben, std::min(QDate(2024, 1, 1), bugun), bugun,
                                                                 secili, yardim);
        // With no date returned, the range stays as it was and nothing is loaded.
        if (ben && g)
            ben->tarihKoy(baslangic, *g);
    }(this, baslangic);
}

void KiyafetSekmesi::pdfAl()
{
    if (mod_ == 1) {
        // The summaries, both dates and the threshold are copied into the builder, so later typing
        // or another range does not change the document.
        const QList<IhlalOzeti> o = ozetler();
        const QString b = raporlar_ekrani::iso(bas_);
        const QString s = raporlar_ekrani::iso(bit_);
        const int n = esik();
        raporlar_ekrani::pdfAc(this, pdf_raporlari::pdfAdi(QStringLiteral("Kilik_Kiyafet_Ihlal_Sayisi"), b, s),
                               [o, b, s, n](const RaporBasligi &c) { return pdf_raporlari::ihlalSayisiPdf(c, b, s, n, o); });
        return;
    }
    if (!haftaRaporu_)
        return;
    // The dates in the file name come from the report and not from hafta_. While another week is
    // loading, the name therefore still matches the rows being printed.
    const KiyafetRaporu r = *haftaRaporu_;
    const QList<RaporIhlali> l = listelenen();
    const SinifSuzgeci s = suzgec_;
    raporlar_ekrani::pdfAc(this, pdf_raporlari::pdfAdi(QStringLiteral("Kilik_Kiyafet_Raporu"), r.baslangic, r.bitis),
                           [r, l, s](const RaporBasligi &c) { return pdf_raporlari::kiyafetHaftalikPdf(c, r, l, s); });
}

void KiyafetSekmesi::excelAl()
{
    const QString okul = raporlar_ekrani::okulAdi();
    const Tablo::Imza imza = raporlar_ekrani::imza(QStringLiteral("kilik_kiyafet"));
    if (mod_ == 1) {
        const QList<IhlalOzeti> o = ozetler();
        const QString b = raporlar_ekrani::iso(bas_);
        const QString s = raporlar_ekrani::iso(bit_);
        const int n = esik();
        // adet counts students here, whereas the weekly export below counts breaches. The
        // threshold is recorded as the filter: 3 gives "en az 3 ihlal".
        Json kayit{{"rapor", "ihlal_sayisi"}, {"adet", o.size()}, {"baslangic", b.toStdString()},
                   {"bitis", s.toStdString()}, {"suzgec", QString(QStringLiteral("en az ") + QString::number(n) + QStringLiteral(" ihlal")).toStdString()}};
        excel_indirme::excelVer(this, excel_raporlari::excelAdi(QStringLiteral("Kilik_Kiyafet_Ihlal_Sayisi"), b, s),
                                std::move(kayit),
                                [=] { return excel_raporlari::ihlalSayisiExcel(okul, b, s, n, o, imza); });
        return;
    }
    if (!haftaRaporu_)
        return;
    const KiyafetRaporu r = *haftaRaporu_;
    const QList<RaporIhlali> l = listelenen();
    const SinifSuzgeci sz = suzgec_;
    Json kayit{{"rapor", "kiyafet_haftalik"}, {"adet", l.size()}, {"baslangic", r.baslangic.toStdString()},
               {"bitis", r.bitis.toStdString()}};
    // The filter is recorded just when it narrows the list; its absence means all classes.
    if (!sz.hepsiMi())
        kayit["suzgec"] = sz.etiket.toStdString();
    excel_indirme::excelVer(this, excel_raporlari::excelAdi(QStringLiteral("Kilik_Kiyafet_Raporu"), r.baslangic, r.bitis),
                            std::move(kayit),
                            [=] { return excel_raporlari::kiyafetHaftalikExcel(okul, r, l, sz, imza); });
}

QWidget *KiyafetSekmesi::modSecici()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("mod_secici"));
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    // A name's position is the mode its pill sets, so this order must match the numbers that
    // modSec() and ciz() use.
    const QStringList adlar{QStringLiteral("Haftalık liste"), QStringLiteral("İhlal sayısı"),
                            QStringLiteral("Veli tebligatı")};
    for (int i = 0; i < adlar.size(); ++i) {
        auto *p = new SelectPill(adlar[i], QColor::fromRgba(0xFFB9532F), mod_ == i, std::nullopt, w);
        p->setObjectName(QStringLiteral("mod_%1").arg(i));
        connect(p, &QAbstractButton::clicked, this, [this, i] { modSec(i); });
        d->addWidget(p, 1);
    }
    // The target is optional. When there is one, its wrapper is returned in place of w, so callers
    // must place the returned widget.
    return turHedefi_ ? turHedefi_->sar(w) : w;
}

SekmeIcerigi KiyafetSekmesi::haftaGorunumu()
{
    // The picker is held in secici_ between draws, while the rest of the card is built anew each
    // time. The week has seven days here.
    HaftaSecici *secici = HaftaSecici::tut(secici_, hafta_, bugun_, haftaDegis_, 7);
    const QList<RaporIhlali> liste = listelenen();
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kd->addWidget(baslikSatiri(QStringLiteral("Haftalık denetim listesi"),
                               QString::number(liste.size()) + QStringLiteral(" ihlal"), kart));
    kd->addWidget(ortak::etiket(QStringLiteral("Sınıf / kademe"), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart));
    auto *secim = new QComboBox(kart);
    secim->setObjectName(QStringLiteral("sinif_suzgeci"));
    // Until a report is there the selector offers the entry for all and nothing else.
    const QList<SinifSuzgeci> secenekler = haftaRaporu_ ? SinifSuzgeci::secenekler(rapor_verileri::ihlalOgrencileri(*haftaRaporu_))
                                                        : QList<SinifSuzgeci>{SinifSuzgeci::hepsi()};
    for (int i = 0; i < secenekler.size(); ++i) {
        secim->addItem(secenekler[i].etiket);
        QFont f = secim->font();
        // Single classes are set in medium weight; entries that name no single class are bold,
        // which sets them apart in the list.
        f.setWeight(secenekler[i].sinif ? QFont::Medium : QFont::Bold);
        secim->setItemData(i, f, Qt::FontRole);
    }
    secim->setCurrentIndex(std::max<int>(0, int(secenekler.indexOf(suzgec_))));
    // The options are captured by copy, so an index still points to the entry this selector
    // showed, even if a newer report has other classes.
    connect(secim, &QComboBox::activated, this, [this, secenekler](int i) {
        suzgecSec(i >= 0 && i < secenekler.size() ? secenekler[i] : SinifSuzgeci::hepsi());
    });
    kd->addWidget(secim);
    const bool var = haftaRaporu_ && !liste.isEmpty();
    const QString pdfEtiketi = suzgec_.hepsiMi() ? QStringLiteral("Haftalık listeyi PDF al")
                                                 : QStringLiteral("PDF al (") + suzgec_.etiket + QLatin1Char(')');
    kd->addWidget(raporlar_ekrani::dugmeler(
        raporlar_ekrani::pdfDugmesi(pdfEtiketi, var ? std::function<void()>([this] { pdfAl(); }) : nullptr),
        excel_indirme::excelDugmesi(var ? std::function<void()>([this] { excelAl(); }) : nullptr)));

    std::vector<QWidget *> parcalar{modSecici(), haftaHedefi_ ? haftaHedefi_->sar(secici) : secici, kart};
    // The loading sign needs an empty hand: during a reload the former report stays on view
    // instead. An error comes next, ahead of the notice for an empty list, since a failed load
    // does not show that there were no breaches.
    if (haftaYukleniyor_ && !haftaRaporu_)
        parcalar.push_back(raporlar_ekrani::yukleniyor());
    else if (haftaHatasi_)
        parcalar.push_back(raporlar_ekrani::hata(*haftaHatasi_, [this] { haftaYukle(); }));
    else if (liste.isEmpty())
        parcalar.push_back(raporlar_ekrani::bos(suzgec_.hepsiMi()
                                                    ? QStringLiteral("Bu hafta kılık kıyafet ihlali kaydedilmemiş.")
                                                    : suzgec_.etiket + QStringLiteral(" için bu hafta ihlal kaydı yok.")));
    // The list may still hold rows of an earlier report, so an error sets the count to 0 to keep
    // them off the view.
    const int adet = haftaHatasi_ ? 0 : int(liste.size());
    // Both functions carry their own copy of the list, so a row made later still belongs to this
    // draw and matches its key. Rows count from 0 and the numbers shown from 1.
    return {parcalar, adet, [liste](int i) { return ihlalSatiri(i + 1, liste[i]); },
            [liste](int i) { return ihlalAnahtari(i + 1, liste[i]); }};
}

SekmeIcerigi KiyafetSekmesi::sayiGorunumu()
{
    const QList<IhlalOzeti> ozet = ozetler();
    const int n = esik();
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kd->addWidget(baslikSatiri(QStringLiteral("İhlal sayısına göre öğrenciler"),
                               QString::number(ozet.size()) + QStringLiteral(" öğrenci"), kart));
    auto *tarihler = new QHBoxLayout;
    // One pass per button, the start first. baslangic is captured by value, so each button opens
    // the picker for its own end.
    for (const bool baslangic : {true, false}) {
        QPushButton *d = ortak::dugme((baslangic ? QStringLiteral("Başlangıç: ") : QStringLiteral("Bitiş: ")) +
                                          raporlar_ekrani::tamTarih(baslangic ? bas_ : bit_),
                                      DugmeRolu::cerceveli, Ikon::takvim, std::nullopt, kart);
        d->setObjectName(baslangic ? QStringLiteral("baslangic") : QStringLiteral("bitis"));
        connect(d, &QPushButton::clicked, this, [this, baslangic] { tarihSec(baslangic); });
        tarihler->addWidget(d, 1);
    }
    kd->addLayout(tarihler);
    kd->addWidget(ortak::etiket(QStringLiteral("En az ihlal sayısı"), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart));
    auto *alan = new QLineEdit(esikMetni_, kart);
    alan->setObjectName(QStringLiteral("esik"));
    alan->addAction(ortak::temaIkonu(Ikon::suzgec, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    alan->setMaxLength(3);
    // The pattern also accepts an empty text, so the field can be cleared before a new number is
    // typed. The field is the validator's parent, and the two are destroyed together.
    alan->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), alan));
    alan->setInputMethodHints(Qt::ImhDigitsOnly);
    // textEdited comes from typing and not from text set by the program, so filling the field
    // during a redraw does not call esikYaz() again.
    connect(alan, &QLineEdit::textEdited, this, &KiyafetSekmesi::esikYaz);
    kd->addWidget(alan);
    // Counts the breaches of the whole range before the threshold. With one student at 3 and
    // another at 1, a threshold of 2 lists one student while the caption still says 4 breaches.
    const int toplam = aralikRaporu_ ? int(aralikRaporu_->ihlaller.size()) : 0;
    QLabel *aciklama = ortak::etiket(raporlar_ekrani::tamTarih(bas_) + QStringLiteral(" - ") +
                                         raporlar_ekrani::tamTarih(bit_) + QStringLiteral(" arasında en az ") +
                                         QString::number(n) + QStringLiteral(" ihlali olan öğrenciler. Bu aralıkta toplam ") +
                                         QString::number(toplam) + QStringLiteral(" ihlal kaydı var."),
                                     AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart);
    aciklama->setObjectName(QStringLiteral("aciklama"));
    aciklama->setWordWrap(true);
    kd->addWidget(aciklama);
    // While a new range loads, the report held still belongs to the former dates, but the file
    // would be named after the new ones. Both exports are therefore off during the load.
    const bool var = !aralikYukleniyor_ && !ozet.isEmpty();
    kd->addWidget(raporlar_ekrani::dugmeler(
        raporlar_ekrani::pdfDugmesi(QStringLiteral("Listeyi PDF al"), var ? std::function<void()>([this] { pdfAl(); }) : nullptr),
        excel_indirme::excelDugmesi(var ? std::function<void()>([this] { excelAl(); }) : nullptr)));

    std::vector<QWidget *> parcalar{modSecici(), kart};
    if (aralikYukleniyor_ && !aralikRaporu_)
        parcalar.push_back(raporlar_ekrani::yukleniyor());
    else if (aralikHatasi_)
        parcalar.push_back(raporlar_ekrani::hata(*aralikHatasi_, [this] { aralikYukle(); }));
    else if (ozet.isEmpty())
        parcalar.push_back(raporlar_ekrani::bos(QStringLiteral("Bu tarih aralığında en az ") + QString::number(n) +
                                                QStringLiteral(" ihlali olan öğrenci yok.")));
    // The format is chosen once from both ends of the range and shared by rows and keys, so the
    // dates in one list look alike.
    const QString bicim = rapor_verileri::gunBicimi(raporlar_ekrani::iso(bas_), raporlar_ekrani::iso(bit_));
    const int adet = aralikHatasi_ ? 0 : int(ozet.size());
    return {parcalar, adet, [ozet, bicim](int i) { return ozetSatiri(i + 1, ozet[i], bicim); },
            [ozet, bicim](int i) { return ozetAnahtari(i + 1, ozet[i], bicim); }};
}

void KiyafetSekmesi::ciz(bool yeni)
{
    // Each view is built from the current state, so a caller has to change the state first and
    // call this afterwards.
    SekmeIcerigi icerik = mod_ == 1 ? sayiGorunumu() : mod_ == 2 ? tebligat_.gorunum() : haftaGorunumu();
    raporlar_ekrani::goster(duzen_, govde_, std::move(icerik), yeni);
    // Must follow goster(): the rows have to be in place before tebligat_ can match its boxes to
    // them, and govde_ is used here without a check.
    if (mod_ == 2)
        tebligat_.kutulariEsle(govde_->satirlar());
}
