/*
 * Prints the boarding house roll calls of one day or one week, each as a PDF and as a workbook,
 * for everyone or for one room. The four entry functions first narrow the students to the chosen
 * room; rows, totals and, for a day, the leave list then use that same list, so the numbers match
 * the names above them. Cells carry a state letter per student and roll call, followed by total
 * rows driven by the shared list `toplamlar`. The PDF functions store the layout in the shared `d`
 * before building, and their page headers are callbacks that hold copies.
 */
#include "raporlar/pansiyon_belgeleri.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace pansiyon_belgeleri {
namespace {

using namespace pdf;

const QColor turuncu{0xEF, 0x6C, 0x00};
const QString aciklama = QStringLiteral("V: var   Y: yok   İ: izinli   (boş: işaretlenmemiş)");
// Row label and state key of the total rows, in printing order. The keys are compared as text, and
// the PDF of a day treats a key other than `var` and `yok` as `izinli`, so a new pair needs a
// change there too.
const QList<std::pair<QString, QString>> toplamlar{{QStringLiteral("VAR"), QStringLiteral("var")},
                                                  {QStringLiteral("YOK"), QStringLiteral("yok")},
                                                  {QStringLiteral("İZİNLİ"), QStringLiteral("izinli")}};

// `dikey` also picks the side padding: exactly 2.2, which the weekly sheet passes, gives 1 for its
// narrow columns, and another value such as the daily 2.4 gives 2. The comparison is exact, so
// changing 2.2 in a caller widens its side padding as well.
OgePtr yoklamaHucresi(const QString &metin, double boyut, bool ortala, double dikey, bool kalin = false, QColor renk = Qt::black)
{
    return pdf_raporlari::hucre(metin, {.boyut = boyut, .kalin = kalin, .ortala = ortala,
                                        .pad = QMarginsF(dikey == 2.2 ? 1 : 2, dikey, dikey == 2.2 ? 1 : 2, dikey),
                                        .renk = renk});
}

// An empty optional equals neither text, so an unmarked roll call stays plain black; absence is
// bold red and leave bold orange.
OgePtr durumHucresi(const std::optional<QString> &durum, double boyut, double dikey)
{
    const bool yok = durum == QStringLiteral("yok");
    const bool izinli = durum == QStringLiteral("izinli");
    return yoklamaHucresi(rapor_verileri::isaretHarfi(durum), boyut, true, dikey, yok || izinli,
                 yok ? pdf_raporlari::kirmizi : izinli ? turuncu : QColor(Qt::black));
}

// Decides whether the PDFs get a room column: one student with a room is enough. It looks at the
// list being printed, so choosing the students without a room drops the column.
bool odaliMi(const QList<Ogrenci> &ogrenciler)
{
    return std::any_of(ogrenciler.cbegin(), ogrenciler.cend(), [](const Ogrenci &o) { return !o.oda.isEmpty(); });
}

// Three cases: no room chosen gives nothing, an empty name gives the text for students without a
// room, and "12" with the opening " (" gives " (Oda 12)". The caller brings the opening bracket
// with its spaces, the closing one is added here.
QString odaEki(const std::optional<QString> &oda, const QString &acilis)
{
    if (!oda)
        return {};
    return acilis + (oda->isEmpty() ? QStringLiteral("odası girilmemiş öğrenciler") : QStringLiteral("Oda ") + *oda) +
           QLatin1Char(')');
}

SayfaBicimi sayfa(bool yatay)
{
    SayfaBicimi kendi = SayfaBicimi::a4();
    kendi.kenar = QMarginsF(16, 12, 16, 12);
    if (yatay)
        kendi = kendi.yatay();
    return pdf_raporlari::sayfaBicimi(kendi);
}

// The Turkish locale is named so that the weekday does not follow the language of the machine.
QString gunMetni(const QString &tarih)
{
    return pdf_raporlari::tarih(tarih) + QLatin1Char(' ') +
           QLocale(QLocale::Turkish, QLocale::Turkey).toString(pdf_raporlari::gun(tarih), QStringLiteral("dddd"));
}

// The signing line is itself a box: no content, half a unit high, filled black. `yerTutucu` greys
// a caption that is no person's name.
OgePtr nobetciKutusu(const QString &ad, bool yerTutucu)
{
    KutuStili cizgi;
    cizgi.genislik = 110;
    cizgi.yukseklik = 0.5;
    cizgi.zemin = QColor(Qt::black);
    KutuStili k;
    k.ic = QMarginsF(4, 4, 4, 4);
    k.cerceve = 0.8;
    k.genislik = 150;
    return kutu(sutun({metin(QStringLiteral("Pansiyon nöbetçisi"), yaziStili(7.5, true), Qt::AlignHCenter),
                       metin(ad, yaziStili(8.5, false, yerTutucu ? pdf_raporlari::gri : QColor(Qt::black)), Qt::AlignHCenter),
                       bosluk(14),
                       kutu(nullptr, cizgi)},
                      Qt::AlignHCenter),
                k);
}

} // namespace
} // namespace pansiyon_belgeleri

namespace rapor_verileri {

// Both daily documents take their leave list from here, so they show the same rows. A student is
// listed because of a mark `izinli` on this day; a leave record alone, without such a mark, does
// not bring one in.
QList<IzinliSatiri> izinliSatirlari(const PansiyonGunu &gun, const QList<Ogrenci> &ogrenciler)
{
    QList<IzinliSatiri> sonuc;
    for (const Ogrenci &o : ogrenciler) {
        QStringList yoklamalar;
        QStringList turler;
        for (const PansiyonTuru &t : gun.turler) {
            if (gun.durum(o.id, t.id) != QStringLiteral("izinli"))
                continue;
            yoklamalar.append(t.ad);
            // Leave without a named type counts as "İzinli". Each type is kept once: leave in
            // three roll calls, two of them of one type, gives two names.
            const QString tur = gun.izinTuruAdi(o.id, t.id).value_or(QStringLiteral("İzinli"));
            if (!turler.contains(tur))
                turler.append(tur);
        }
        if (yoklamalar.isEmpty())
            continue;
        // The first record of the student wins when there are several. Without one, the detail
        // falls back to the roll calls in which the leave was marked.
        const auto izin = std::find_if(gun.izinler.cbegin(), gun.izinler.cend(),
                                       [&o](const PansiyonIzni &i) { return i.ogrenciId == o.id; });
        QString ayrinti;
        if (izin != gun.izinler.cend()) {
            ayrinti = izinAraligi(*izin);
            if (!izin->aciklama.isEmpty())
                ayrinti += QStringLiteral(" (") + izin->aciklama + QLatin1Char(')');
        } else {
            ayrinti = QStringLiteral("Yoklamada: ") + yoklamalar.join(QStringLiteral(", "));
        }
        sonuc.append({o.numara, o.tamAd(), o.oda, turler.join(QStringLiteral(", ")), ayrinti});
    }
    return sonuc;
}

QString odaAltBasligi(const QString &oda)
{
    return oda.isEmpty() ? QStringLiteral("odası girilmemiş") : QStringLiteral("Oda ") + oda;
}

} // namespace rapor_verileri

namespace pdf_raporlari {

// Gives an empty vector when nobody is on leave, so the caller can append the result without a
// check and no heading appears over nothing.
std::vector<pdf::OgePtr> izinliListesi(const PansiyonGunu &gun, const QList<Ogrenci> &ogrenciler)
{
    using namespace pdf;
    using namespace pansiyon_belgeleri;
    const QList<rapor_verileri::IzinliSatiri> satirlar = rapor_verileri::izinliSatirlari(gun, ogrenciler);
    if (satirlar.isEmpty())
        return {};
    TabloSatiri baslik;
    for (const char *b : {"No", "Ad Soyad", "Oda", "İzin", "Ayrıntı"})
        baslik.hucreler.push_back({baslikHucresi(QString::fromUtf8(b))});
    std::vector<TabloSatiri> govde;
    for (const rapor_verileri::IzinliSatiri &s : satirlar)
        govde.push_back({{{yoklamaHucresi(s.numara, 8, true, 2.4)},
                          {yoklamaHucresi(s.ad, 8, false, 2.4)},
                          {yoklamaHucresi(s.oda, 8, true, 2.4)},
                          {yoklamaHucresi(s.turler, 8, false, 2.4, true)},
                          {yoklamaHucresi(s.ayrinti, 7.5, false, 2.4)}},
                         std::nullopt});
    // The header is not repeated: a table with no repeated header holds it
    // as its first row.
    govde.insert(govde.begin(), baslik);
    return {bosluk(10),
            metin(QStringLiteral("İZİNLİ ÖĞRENCİLER (") + QString::number(satirlar.size()) + QLatin1Char(')'),
                  yaziStili(9, true)),
            bosluk(3),
            std::make_shared<pdf::Tablo>(std::vector<SutunGenisligi>{SutunGenisligi::sabit(36), SutunGenisligi::oranli(1.4),
                                                                     SutunGenisligi::sabit(34), SutunGenisligi::sabit(70),
                                                                     SutunGenisligi::oranli(2)},
                                         std::vector<TabloSatiri>{}, std::move(govde), 0.6)};
}

pdf::PdfBelgesi pansiyonPdf(const RaporBasligi &cerceve, const PansiyonGunu &gun, const std::optional<QString> &oda,
                            const QStringList &nobetciler)
{
    using namespace pdf;
    using namespace pansiyon_belgeleri;
    // Set before any block or page is built, since `d` is shared between the reports and would
    // otherwise still hold the layout of the previous one.
    d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Pansiyon yoklama çizelgesi"));
    belge.yazarAyarla(cerceve.okulAdi);
    // No chosen room becomes hepsi(), the value that stands for all students; an empty string is a
    // choice of its own, the students without a room.
    const QList<Ogrenci> ogrenciler = rapor_verileri::odadakiler(gun.ogrenciler, oda.value_or(rapor_verileri::hepsi()));
    const bool odali = odaliMi(ogrenciler);
    std::vector<OgePtr> govde;
    if (ogrenciler.isEmpty()) {
        govde.push_back(bosMesaj(QStringLiteral("Pansiyon listesinde öğrenci yok.")));
    } else {
        std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(28)};
        TabloSatiri baslik{{{baslikHucresi(QStringLiteral("S.No"))}}, std::nullopt};
        // The room column is optional, so the same test comes back for the student rows and the
        // total rows. Widths, header and each row have to agree on it, or the cells move one
        // column to the side.
        if (odali) {
            sutunlar.push_back(SutunGenisligi::sabit(34));
            baslik.hucreler.push_back({baslikHucresi(QStringLiteral("Oda"))});
        }
        sutunlar.insert(sutunlar.end(), {SutunGenisligi::sabit(36), SutunGenisligi::oranli(1), SutunGenisligi::sabit(40)});
        for (const char *b : {"No", "Ad Soyad", "Sınıf"})
            baslik.hucreler.push_back({baslikHucresi(QString::fromUtf8(b))});
        for (const PansiyonTuru &t : gun.turler) {
            // Each roll call takes a fixed 46 and the name column gets the rest. With rooms and
            // six roll calls the fixed part is 28 + 34 + 36 + 40 + 276 = 414.
            sutunlar.push_back(SutunGenisligi::sabit(46));
            baslik.hucreler.push_back({baslikHucresi(t.ad)});
        }
        std::vector<TabloSatiri> satirlar;
        for (qsizetype k = 0; k < ogrenciler.size(); ++k) {
            const Ogrenci &o = ogrenciler[k];
            TabloSatiri s{{{yoklamaHucresi(QString::number(k + 1), 8, true, 2.4)}}, zebraZemini(k)};
            if (odali)
                s.hucreler.push_back({yoklamaHucresi(o.oda, 8, true, 2.4, true)});
            s.hucreler.push_back({yoklamaHucresi(o.numara, 8, true, 2.4)});
            s.hucreler.push_back({yoklamaHucresi(o.tamAd(), 8.5, false, 2.4)});
            s.hucreler.push_back({yoklamaHucresi(o.sinifGosterim(), 7.5, true, 2.4)});
            for (const PansiyonTuru &t : gun.turler)
                s.hucreler.push_back({durumHucresi(gun.durum(o.id, t.id), 9, 2.4)});
            satirlar.push_back(std::move(s));
        }
        for (const auto &[etiket, isaret] : toplamlar) {
            TabloSatiri s{{{yoklamaHucresi(QString(), 8, true, 2.4)}}, std::nullopt};
            if (odali)
                s.hucreler.push_back({yoklamaHucresi(QString(), 8, true, 2.4)});
            s.hucreler.push_back({yoklamaHucresi(QString(), 8, true, 2.4)});
            s.hucreler.push_back({yoklamaHucresi(etiket, 8.5, false, 2.4, true)});
            s.hucreler.push_back({yoklamaHucresi(QString(), 8, true, 2.4)});
            for (const PansiyonTuru &t : gun.turler) {
                // Counted over the listed students, not the whole house, so the totals belong to
                // the rows above even when one room is printed.
                const PansiyonSayilari n = gun.sayilar(t.id, ogrenciler);
                const int sayi = isaret == QLatin1String("var") ? n.varSayisi : isaret == QLatin1String("yok") ? n.yok : n.izinli;
                s.hucreler.push_back({yoklamaHucresi(QString::number(sayi), 8.5, true, 2.4, true)});
            }
            satirlar.push_back(std::move(s));
        }
        govde.push_back(std::make_shared<pdf::Tablo>(std::move(sutunlar), std::vector<TabloSatiri>{baslik},
                                                     std::move(satirlar), 0.8));
    }
    govde.push_back(bosluk(4));
    govde.push_back(metin(aciklama, yaziStili(7.5, false, gri)));
    for (OgePtr &o : izinliListesi(gun, ogrenciler))
        govde.push_back(std::move(o));
    govde.push_back(bosluk(10));
    std::vector<SatirOgesi> kutular;
    // With no names one box with a grey caption is printed and the loop below does nothing; with
    // names, the first three get a box each.
    if (nobetciler.isEmpty())
        kutular.push_back({nobetciKutusu(QStringLiteral("Nöbetçi öğretmen"), true)});
    for (const QString &ad : nobetciler.mid(0, 3)) {
        kutular.push_back({nobetciKutusu(ad, false)});
        kutular.push_back({std::make_shared<Bosluk>(0, 8)});
    }
    govde.push_back(satir(std::move(kutular), AnaHiza::Bas, Qt::AlignTop));
    govde.push_back(bosluk(16));
    govde.push_back(imzalar(cerceve, QStringLiteral("pansiyon")));
    const QString altBaslik = gunMetni(gun.tarih) + odaEki(oda, QStringLiteral(" ("));
    // Six roll calls turn the page, five stay upright; the workbook of the day applies the same
    // limit as > 5.
    belge.akisEkle(
        sayfa(gun.turler.size() >= 6), std::move(govde),
        [cerceve, altBaslik](const SayfaBaglami &) {
            return cizelgeBasligi(cerceve, QStringLiteral("PANSİYON GÜNLÜK YOKLAMA ÇİZELGESİ"), altBaslik);
        },
        [cerceve](const SayfaBaglami &s) { return altBilgi(cerceve, s); });
    return belge;
}

pdf::PdfBelgesi pansiyonHaftalikPdf(const RaporBasligi &cerceve, const PansiyonHaftasi &hafta,
                                    const std::optional<QString> &oda)
{
    using namespace pdf;
    using namespace pansiyon_belgeleri;
    d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Pansiyon haftalık yoklama çizelgesi"));
    belge.yazarAyarla(cerceve.okulAdi);
    const QList<Ogrenci> ogrenciler = hafta.listelenen(oda.value_or(rapor_verileri::hepsi()));
    QList<PansiyonTuru> turler = hafta.turler;
    // A week without roll calls gets one column per day under an empty id. This keeps T at 1 or
    // more for the divisions below, and the empty id later tells the cells not to look anything
    // up.
    if (turler.isEmpty())
        turler.append({QString(), QStringLiteral("Yoklama"), true});
    const qsizetype T = turler.size();
    const bool odali = odaliMi(ogrenciler);
    const SayfaBicimi bicim = sayfa(true);
    // The widths follow the page really printed on: the preview may turn it
    // or change its margins.
    const double W = bicim.icerik().width();
    // The columns S.No, Oda, No and Sınıf: 110 with the room column, 84 without.
    const double sabit = 20 + (odali ? 26 : 0) + 30 + 34;
    // 104 is set aside for the name, the rest is split over seven days, and the result is kept
    // between 9 and 34. With W = 810 and rooms, three roll calls give 596 / 21 = 28.4; two would
    // give 42.6 and are held at 34.
    double w = std::clamp((W - sabit - 104) / (7.0 * double(T)), 9.0, 34.0);
    // Takes back what the clamp left: at W = 810 with rooms and two roll calls, 810 − 110 − 476 =
    // 224. When 9 was forced it shrinks instead, and with eleven roll calls just 7 remains.
    double ad = W - sabit - 7 * w * double(T);
    if (ad < 60) {
        // Many roll calls: the name column keeps a readable width.
        ad = 60;
        // Here `w` may fall below 9, so that the columns still add up to W: eleven roll calls give
        // 640 / 77 = 8.3.
        w = (W - sabit - ad) / (7.0 * double(T));
    }
    // The width of one day's block of columns; the day boxes in the page header use it to sit
    // exactly over them.
    const double g = w * double(T);
    // At most seven dates, kept as text so that the header callback does not need `hafta`.
    const QStringList gunler = [&] {
        QStringList l;
        for (const PansiyonGunu &gun : hafta.gunler.mid(0, 7))
            l.append(gun.tarih);
        return l;
    }();

    std::vector<OgePtr> govde;
    if (ogrenciler.isEmpty()) {
        govde.push_back(bosMesaj(QStringLiteral("Bu hafta pansiyon listesinde öğrenci yok.")));
    } else {
        std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(20)};
        TabloSatiri baslik{{{yoklamaHucresi(QStringLiteral("S.No"), 6.8, true, 2.2, true)}}, std::nullopt};
        if (odali) {
            sutunlar.push_back(SutunGenisligi::sabit(26));
            baslik.hucreler.push_back({yoklamaHucresi(QStringLiteral("Oda"), 6.8, true, 2.2, true)});
        }
        sutunlar.insert(sutunlar.end(), {SutunGenisligi::sabit(30), SutunGenisligi::sabit(ad), SutunGenisligi::sabit(34)});
        baslik.hucreler.push_back({yoklamaHucresi(QStringLiteral("No"), 6.8, true, 2.2, true)});
        baslik.hucreler.push_back({yoklamaHucresi(QStringLiteral("Ad Soyad"), 7, false, 2.2, true)});
        baslik.hucreler.push_back({yoklamaHucresi(QStringLiteral("Sınıf"), 6.8, true, 2.2, true)});
        // Seven days are laid out even when the week holds fewer, because the widths above were
        // divided by seven.
        for (qsizetype i = 0; i < 7; ++i) {
            for (const PansiyonTuru &t : turler) {
                sutunlar.push_back(SutunGenisligi::sabit(w));
                baslik.hucreler.push_back({yoklamaHucresi(rapor_verileri::kisaYoklamaAdi(t.ad, T), 6.5, true, 2.2, true)});
            }
        }
        std::vector<TabloSatiri> satirlar;
        // The leading cells of student and total rows in one place, in the header's order. A null
        // `o` means a total row: the label goes under the name and the other cells stay empty.
        const auto basHucreleri = [&](TabloSatiri &s, const QString &sira, const Ogrenci *o, const QString &etiket) {
            s.hucreler.push_back({yoklamaHucresi(sira, 7, true, 2.2)});
            if (odali)
                s.hucreler.push_back({yoklamaHucresi(o ? o->oda : QString(), 7, true, 2.2, true)});
            s.hucreler.push_back({yoklamaHucresi(o ? o->numara : QString(), 7, true, 2.2)});
            s.hucreler.push_back({o ? yoklamaHucresi(o->tamAd(), 7.2, false, 2.2) : yoklamaHucresi(etiket, 7.5, false, 2.2, true)});
            s.hucreler.push_back({yoklamaHucresi(o ? o->sinifGosterim() : QString(), 6.5, true, 2.2)});
        };
        for (qsizetype k = 0; k < ogrenciler.size(); ++k) {
            const Ogrenci &o = ogrenciler[k];
            TabloSatiri s{{}, zebraZemini(k)};
            basHucreleri(s, QString::number(k + 1), &o, QString());
            for (qsizetype i = 0; i < 7; ++i) {
                for (const PansiyonTuru &t : turler) {
                    // Both tests come before the lookup: the first keeps the index inside a short
                    // week, the second skips the column made for a week without roll calls. Either
                    // way the cell prints as unmarked.
                    const std::optional<QString> durum =
                        i < hafta.gunler.size() && !t.id.isEmpty() ? hafta.durum(i, o.id, t.id) : std::nullopt;
                    s.hucreler.push_back({durumHucresi(durum, 7.5, 2.2)});
                }
            }
            satirlar.push_back(std::move(s));
        }
        for (const auto &[etiket, isaret] : toplamlar) {
            TabloSatiri s{{}, std::nullopt};
            basHucreleri(s, QString(), nullptr, etiket);
            for (qsizetype i = 0; i < 7; ++i) {
                for (const PansiyonTuru &t : turler) {
                    const int n = i < hafta.gunler.size() && !t.id.isEmpty() ? hafta.sayi(i, t.id, isaret, ogrenciler) : 0;
                    s.hucreler.push_back({yoklamaHucresi(QString::number(n), 6.8, true, 2.2, true)});
                }
            }
            satirlar.push_back(std::move(s));
        }
        govde.push_back(std::make_shared<pdf::Tablo>(std::move(sutunlar), std::vector<TabloSatiri>{baslik},
                                                     std::move(satirlar), 0.6));
    }
    QStringList yoklamalar;
    for (const PansiyonTuru &t : turler)
        yoklamalar.append(rapor_verileri::kisaYoklamaAdi(t.ad, T) + QStringLiteral(" = ") + t.ad);
    govde.push_back(bosluk(4));
    govde.push_back(metin(aciklama + QStringLiteral("     Yoklamalar: ") + yoklamalar.join(QStringLiteral(", ")),
                          yaziStili(7.5, false, gri)));
    govde.push_back(bosluk(16));
    govde.push_back(imzalar(cerceve, QStringLiteral("pansiyon")));
    QString altBaslik;
    if (!hafta.gunler.isEmpty())
        altBaslik = tarih(hafta.gunler.front().tarih) + QStringLiteral(" - ") + tarih(hafta.gunler.back().tarih);
    altBaslik += odaEki(oda, QStringLiteral(" ("));
    const bool kutulu = !ogrenciler.isEmpty();
    // What stands left of the first day, which equals the fixed columns plus the name. With W =
    // 810, rooms and three roll calls: 810 − 596 = 214 = 110 + 104.
    const double bas = W - 7 * g;
    belge.akisEkle(
        bicim, std::move(govde),
        [cerceve, altBaslik, kutulu, gunler, bas, g](const SayfaBaglami &) -> OgePtr {
            OgePtr ust = cizelgeBasligi(cerceve, QStringLiteral("PANSİYON HAFTALIK YOKLAMA ÇİZELGESİ"), altBaslik);
            // Without students there is no table, so there is nothing for the day boxes to stand
            // over.
            if (!kutulu)
                return ust;
            std::vector<SatirOgesi> kutular{{std::make_shared<Bosluk>(0, bas)}};
            for (qsizetype i = 0; i < 7; ++i) {
                KutuStili k;
                k.cerceve = 0.6;
                k.ic = QMarginsF(0, 2, 0, 2);
                k.genislik = g;
                const QString gun = i < gunler.size() ? QLatin1Char(' ') + gunAy(pdf_raporlari::gun(gunler[i])) : QString();
                kutular.push_back({kutu(metin(rapor_verileri::kisaGunAdi(int(i) + 1) + gun, yaziStili(7, true),
                                              Qt::AlignHCenter),
                                        k)});
            }
            // Being part of the page header, the boxes return on each page above the table.
            return sutun({ust, satir(std::move(kutular), AnaHiza::Bas, Qt::AlignTop)});
        },
        [cerceve](const SayfaBaglami &s) { return altBilgi(cerceve, s); });
    return belge;
}

} // namespace pdf_raporlari

namespace excel_raporlari {

// The room column is always present here, unlike in the PDF, so the column indexes stay fixed: 0
// to 4 lead, and roll call j, counted from 0, is in 5 + j.
QByteArray pansiyonExcel(const QString &okulAdi, const PansiyonGunu &gun, const std::optional<QString> &oda,
                         const ::Tablo::Imza &imza, const QStringList &nobetciler)
{
    const QList<Ogrenci> ogrenciler = rapor_verileri::odadakiler(gun.ogrenciler, oda.value_or(rapor_verileri::hepsi()));
    ::Tablo::Secenekler s;
    s.yatay = gun.turler.size() > 5;
    ::Tablo t(QStringLiteral("Pansiyon"), s);
    const QDate tarih = pdf_raporlari::gun(gun.tarih);
    t.ust(okulAdi, QStringLiteral("PANSİYON GÜNLÜK YOKLAMA ÇİZELGESİ"),
          tamTarih(tarih) + QLatin1Char(' ') + rapor_verileri::haftaninGunu(tarih.dayOfWeek()) +
              pansiyon_belgeleri::odaEki(oda, QStringLiteral("  (")));
    std::vector<double> genislikler{5, 6, 7.5, 24, 8};
    std::vector<std::optional<QString>> basliklar{QStringLiteral("S.No"), QStringLiteral("Oda"), QStringLiteral("No"),
                                                  QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf")};
    for (const PansiyonTuru &tur : gun.turler) {
        genislikler.push_back(9);
        basliklar.push_back(tur.ad);
    }
    t.genislikler(genislikler);
    t.basliklar(basliklar);
    for (qsizetype k = 0; k < ogrenciler.size(); ++k) {
        const Ogrenci &o = ogrenciler[k];
        std::vector<Deger> satir{qint64(k + 1), o.oda, numara(o.numara), o.tamAd(), o.sinifGosterim()};
        for (const PansiyonTuru &tur : gun.turler)
            satir.emplace_back(rapor_verileri::isaretHarfi(gun.durum(o.id, tur.id)));
        t.satir(satir, {1});
    }
    // Adds a fourth row whose empty key matches none of the tests below and so ends at
    // `isaretsiz`, the students without a mark.
    for (const auto &[etiket, isaret] : pansiyon_belgeleri::toplamlar + QList<std::pair<QString, QString>>{{QStringLiteral("İŞARETLENMEMİŞ"), QString()}}) {
        std::vector<Deger> satir{Deger(), Deger(), Deger(), etiket, Deger()};
        for (const PansiyonTuru &tur : gun.turler) {
            const PansiyonSayilari n = gun.sayilar(tur.id, ogrenciler);
            satir.emplace_back(qint64(isaret == QLatin1String("var")      ? n.varSayisi
                                      : isaret == QLatin1String("yok")    ? n.yok
                                      : isaret == QLatin1String("izinli") ? n.izinli
                                                                          : n.isaretsiz));
        }
        t.satir(satir, {}, {}, true);
    }
    QStringList turler;
    for (const PansiyonTuru &tur : gun.turler) {
        for (const auto &[ad, n] : gun.izinTuruSayilari(tur.id, ogrenciler)) {
            Q_UNUSED(n)
            if (!turler.contains(ad))
                turler.append(ad);
        }
    }
    // The split by type is left out when there is no leave, or when "Türü belirtilmemiş" is the
    // sole type, since it would then just repeat the İZİNLİ row.
    if (!(turler.isEmpty() || turler == QStringList{QStringLiteral("Türü belirtilmemiş")})) {
        for (const QString &ad : turler) {
            std::vector<Deger> satir{Deger(), Deger(), Deger(), QString(QStringLiteral("İZİNLİ: ") + ad), Deger()};
            for (const PansiyonTuru &tur : gun.turler) {
                const SiraliHarita<QString, int> sayilar = gun.izinTuruSayilari(tur.id, ogrenciler);
                // A type may occur in one roll call and not in another; the null pointer then
                // prints as 0.
                const int *n = sayilar.bul(ad);
                satir.emplace_back(qint64(n ? *n : 0));
            }
            t.satir(satir);
        }
    }
    t.notSatiri(pansiyon_belgeleri::aciklama);
    const QList<rapor_verileri::IzinliSatiri> izinliler = rapor_verileri::izinliSatirlari(gun, ogrenciler);
    if (!izinliler.isEmpty()) {
        t.bosSatir();
        t.notSatiri(QStringLiteral("İZİNLİ ÖĞRENCİLER (") + QString::number(izinliler.size()) + QLatin1Char(')'));
        t.basliklar({QStringLiteral("S.No"), QStringLiteral("Oda"), QStringLiteral("No"), QStringLiteral("Ad Soyad"),
                     QStringLiteral("İzin"), QStringLiteral("Ayrıntı")},
                    false);
        for (qsizetype k = 0; k < izinliler.size(); ++k) {
            const rapor_verileri::IzinliSatiri &i = izinliler[k];
            // This list shares the columns of the table above: the type falls under Sınıf, 8 wide,
            // and the detail into column 5, where the first roll call is 9 wide.
            t.satir({qint64(k + 1), i.oda, numara(i.numara), i.ad, i.turler, i.ayrinti}, {4}, {4, 5});
        }
    }
    t.nobetciKutulari(3, {{QStringLiteral("Pansiyon nöbetçisi"), 2, nobetciler}});
    t.imza(imza);
    return t.bayt();
}

// Unlike the PDF, this runs over the days the week really holds, so a short week has fewer
// columns, and a week without roll calls has no mark columns.
QByteArray pansiyonHaftalikExcel(const QString &okulAdi, const PansiyonHaftasi &hafta,
                                 const std::optional<QString> &oda, const ::Tablo::Imza &imza)
{
    const QList<Ogrenci> ogrenciler = hafta.listelenen(oda.value_or(rapor_verileri::hepsi()));
    const qsizetype T = hafta.turler.size();
    ::Tablo::Secenekler s;
    s.yatay = true;
    ::Tablo t(QStringLiteral("Pansiyon haftalık"), s);
    QString alt;
    if (!hafta.gunler.isEmpty())
        alt = tarih(hafta.gunler.front().tarih) + QStringLiteral(" - ") + tarih(hafta.gunler.back().tarih);
    t.ust(okulAdi, QStringLiteral("PANSİYON HAFTALIK YOKLAMA ÇİZELGESİ"), alt + pansiyon_belgeleri::odaEki(oda, QStringLiteral("  (")));
    std::vector<double> genislikler{4.5, 5.5, 6.5, 20, 6.5};
    std::vector<std::pair<QString, QStringList>> gruplar;
    QStringList kisaAdlar;
    for (const PansiyonTuru &tur : hafta.turler)
        kisaAdlar.append(rapor_verileri::kisaYoklamaAdi(tur.ad, T));
    for (qsizetype i = 0; i < hafta.gunler.size(); ++i) {
        // Four or more roll calls get narrower columns, which keeps a full week about as wide: 21
        // × 4.2 = 88.2 for three, 28 × 3.2 = 89.6 for four.
        for (qsizetype k = 0; k < T; ++k)
            genislikler.push_back(T <= 3 ? 4.2 : 3.2);
        // The weekday name comes from the position, not from the date, so the first day has to be
        // a Monday.
        gruplar.push_back({rapor_verileri::kisaGunAdi(int(i % 7) + 1) + QLatin1Char(' ') +
                               gunAy(pdf_raporlari::gun(hafta.gunler[i].tarih)),
                           kisaAdlar});
    }
    genislikler.insert(genislikler.end(), {5, 5, 5});
    t.genislikler(genislikler);
    t.grupluBasliklar({QStringLiteral("S.No"), QStringLiteral("Oda"), QStringLiteral("No"), QStringLiteral("Ad Soyad"),
                       QStringLiteral("Sınıf")},
                      gruplar, {QStringLiteral("Var"), QStringLiteral("Yok"), QStringLiteral("İzinli")});
    for (qsizetype k = 0; k < ogrenciler.size(); ++k) {
        const Ogrenci &o = ogrenciler[k];
        std::vector<Deger> satir{qint64(k + 1), o.oda, numara(o.numara), o.tamAd(), o.sinifGosterim()};
        for (qsizetype i = 0; i < hafta.gunler.size(); ++i) {
            for (const PansiyonTuru &tur : hafta.turler)
                satir.emplace_back(rapor_verileri::isaretHarfi(hafta.durum(i, o.id, tur.id)));
        }
        const PansiyonHaftasi::Ozet z = hafta.ozet(o.id);
        satir.insert(satir.end(), {qint64(z.varSayisi), qint64(z.yok), qint64(z.izinli)});
        t.satir(satir, {1});
    }
    for (const auto &[etiket, isaret] : pansiyon_belgeleri::toplamlar) {
        std::vector<Deger> satir{Deger(), Deger(), Deger(), etiket, Deger()};
        for (qsizetype i = 0; i < hafta.gunler.size(); ++i) {
            for (const PansiyonTuru &tur : hafta.turler)
                satir.emplace_back(qint64(hafta.sayi(i, tur.id, isaret, ogrenciler)));
        }
        // Blank cells under the three per-student totals keep this row as long as the student
        // rows.
        satir.insert(satir.end(), {Deger(), Deger(), Deger()});
        t.satir(satir, {}, {}, true);
    }
    QStringList yoklamalar;
    for (qsizetype k = 0; k < T; ++k)
        yoklamalar.append(kisaAdlar[k] + QStringLiteral(" = ") + hafta.turler[k].ad);
    t.notSatiri(pansiyon_belgeleri::aciklama + QStringLiteral("     Yoklamalar: ") + yoklamalar.join(QStringLiteral(", ")));
    t.imza(imza);
    return t.bayt();
}

} // namespace excel_raporlari
