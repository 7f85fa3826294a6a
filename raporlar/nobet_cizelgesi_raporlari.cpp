/*
 * Turns one duty period into a printable PDF and a workbook. Both entry functions first build a
 * Cizelge, which derives titles, dates, sorted names and acknowledgement times once, so the two
 * outputs agree. A boarding month has days as rows and places as columns, a week the other way
 * round. The PDF side stores the caller's layout in the shared `d` before it builds anything,
 * because the font sizes read it. After the table and the task line, the PDF puts the signatures
 * before the acknowledgement list, the workbook after it.
 */
#include "raporlar/nobet_cizelgesi_raporlari.h"

#include <QMap>

#include <algorithm>

namespace nobet_cizelgesi {
namespace {

using namespace pdf;

// What both documents work out once from the period.
struct Cizelge
{
    // Held by reference: the period has to outlive this object, which both callers ensure by
    // keeping it as a local of their own call.
    const NobetHaftasi &donem;
    // Has to stay declared before `tarihler`: members are initialised in declaration order, and
    // gunler() is called with this count.
    int n = 0;
    QStringList tarihler;
    QString baslik;
    QString altBaslik;
    QList<NobetYeriSutunu> gorevliYerler;
    QList<std::pair<QString, QString>> kisiler; // id, name, in Turkish order
    QMap<QString, QDateTime> tebligler;
    SiraliHarita<int, QString> idareciAdlari;

    explicit Cizelge(const NobetHaftasi &d)
        : donem(d)
        , n(d.gunSayisi())
        , tarihler(d.gunler(n))
        , idareciAdlari(d.idareciAdlari())
    {
        baslik = d.aylik ? QStringLiteral("PANSİYON NÖBET ÇİZELGESİ") : QStringLiteral("HAFTALIK NÖBET ÇİZELGESİ");
        // front() and back() need at least one date, so a period of zero days must not get here.
        altBaslik = pdf_raporlari::tarih(tarihler.front()) % QStringLiteral(" - ") % pdf_raporlari::tarih(tarihler.back());
        // The hours appear only for a month that has a start; a missing end leaves the text after
        // "ertesi gün" empty.
        if (d.aylik && d.nobetBas)
            altBaslik += QStringLiteral("   ·   Nöbet ") % *d.nobetBas % QStringLiteral(" – ertesi gün ") %
                         d.nobetBit.value_or(QString());
        for (const NobetYeriSutunu &y : d.yerler) {
            if (!y.gorevler.isEmpty())
                gorevliYerler.append(y);
        }
        for (const auto &[id, ad] : d.nobetciler())
            kisiler.append({id, ad});
        // The Turkish sort key decides the order, since plain QString comparison goes by code unit
        // and would put Ç after Z. Equal keys keep the order of nobetciler().
        std::stable_sort(kisiler.begin(), kisiler.end(), [](const auto &a, const auto &b) {
            return rapor_verileri::trSiraAnahtari(a.second) < rapor_verileri::trSiraAnahtari(b.second);
        });
        for (const NobetTebligi &t : d.tebligler)
            tebligler.insert(t.id, t.zaman);
    }

    // Day 1 is the first date: `gun` runs from 1 to n and the list from 0, so 0 or n + 1 would
    // read outside it.
    QDate tarih(int gun) const { return pdf_raporlari::gun(tarihler[gun - 1]); }
    QString idareciler(int gun) const
    {
        const QString *adlar = idareciAdlari.bul(gun);
        return adlar ? *adlar : QString();
    }
    QString tebligZamani(const QString &id) const
    {
        const auto it = tebligler.constFind(id);
        return it == tebligler.cend() ? QString() : it->toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }

    // "Yerlere bağlı görevler: Ana Bina · Giriş (Kıyafet kontrolü);  …"
    QString gorevSatiri() const
    {
        // Joins place by place. With nothing in `gorevliYerler` just the label would remain, so
        // both callers check that list first.
        QStringList yerler;
        for (const NobetYeriSutunu &y : gorevliYerler) {
            QStringList gorevler;
            for (const QString &g : y.gorevler)
                gorevler.append(rapor_verileri::gorevEtiketi(g));
            yerler.append(y.binaAd % QStringLiteral(" · ") % y.ad % QStringLiteral(" (") %
                          gorevler.join(QStringLiteral(", ")) % QLatin1Char(')'));
        }
        return QStringLiteral("Yerlere bağlı görevler: ") + yerler.join(QStringLiteral(";  "));
    }
};

// ---- PDF

const QColor basligin{0xEE, 0xEE, 0xEE};
const QColor binaRengi{0x42, 0x42, 0x42};
const QColor idareciSatiri{0xF5, 0xF5, 0xF5};

// Reads the text factor of the layout in `d`, so it has to run after nobetCizelgesiPdf() has set
// it; at a factor of 1.5 an 8 becomes 12.
double olcek(double boyut)
{
    return boyut * pdf_raporlari::d.yazi();
}

// Two lines in one cell: a small grey one over a bold one.
OgePtr ikiSatir(const QString &ust, const QString &alt, double altBoyut, Qt::Alignment hiza, const QMarginsF &ic)
{
    KutuStili k;
    k.ic = pdf_raporlari::satirli(ic);
    k.hiza = hiza | Qt::AlignVCenter;
    return kutu(sutun({metin(ust, yaziStili(olcek(7), false, binaRengi), hiza),
                       metin(alt, yaziStili(olcek(altBoyut), true), hiza)}),
                k);
}

OgePtr ortaHucre(const QString &metin, double boyut, bool kalin = false)
{
    pdf_raporlari::HucreSecenekleri s;
    s.boyut = boyut;
    s.kalin = kalin;
    s.ortala = true;
    s.pad = QMarginsF(3, 3, 3, 3);
    return pdf_raporlari::hucre(metin, s);
}

// `sira` counts from 0, so that the stripes start alike in both tables; hence the k - 1 where the
// rows are days.
TabloSatiri zebra(std::vector<pdf::Hucre> hucreler, int sira)
{
    return {std::move(hucreler), pdf_raporlari::zebraZemini(sira)};
}

// Widths, header cells and row cells are three parallel lists in the order day, places, deputies;
// a column added to one has to be added to the others at the same position.
OgePtr pansiyonTablosu(const Cizelge &c, double boyut)
{
    const NobetHaftasi &h = c.donem;
    std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(62)};
    TabloSatiri baslik{{{pdf_raporlari::baslikHucresi(QStringLiteral("Gün"))}}, basligin};
    // The place header: the building over the place.
    const auto yerBasligi = [&](const NobetYeriSutunu &y) {
        return ikiSatir(y.binaAd, y.ad, boyut, Qt::AlignHCenter, QMarginsF(2, 3, 2, 3));
    };
    for (const NobetYeriSutunu &y : h.yerler) {
        sutunlar.push_back(SutunGenisligi::oranli(1));
        baslik.hucreler.push_back({yerBasligi(y)});
    }
    sutunlar.push_back(SutunGenisligi::sabit(82));
    baslik.hucreler.push_back({pdf_raporlari::baslikHucresi(QStringLiteral("Nöbetçi Müdür\nYardımcısı"))});

    std::vector<TabloSatiri> satirlar;
    for (int k = 1; k <= c.n; ++k) {
        KutuStili gunKutusu;
        gunKutusu.ic = pdf_raporlari::satirli(QMarginsF(3, 3, 3, 3));
        gunKutusu.hiza = Qt::AlignLeft | Qt::AlignVCenter;
        std::vector<pdf::Hucre> hucreler{
            {kutu(sutun({metin(rapor_verileri::haftaninGunu(c.tarih(k).dayOfWeek()), yaziStili(olcek(8.5), true)),
                         metin(pdf_raporlari::tamTarih(c.tarih(k)), yaziStili(olcek(7.5)))}),
                  gunKutusu)}};
        for (const NobetYeriSutunu &y : h.yerler)
            hucreler.push_back({ortaHucre(h.hucre(k, y), boyut)});
        hucreler.push_back({ortaHucre(c.idareciler(k), boyut)});
        satirlar.push_back(zebra(std::move(hucreler), k - 1));
    }
    return std::make_shared<pdf::Tablo>(sutunlar, std::vector<TabloSatiri>{baslik}, std::move(satirlar), 0.8);
}

// The weekly table: places as rows, days as columns.
OgePtr yerSatirli(const Cizelge &c, double boyut)
{
    const NobetHaftasi &h = c.donem;
    std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(130)};
    TabloSatiri baslik{{{pdf_raporlari::baslikHucresi(QStringLiteral("Nöbet Yeri"))}}, basligin};
    for (int k = 1; k <= c.n; ++k) {
        sutunlar.push_back(SutunGenisligi::oranli(1));
        // The column number serves as the weekday number too, so day 1 of a weekly period has to
        // be a Monday.
        QString metin = rapor_verileri::haftaninGunu(k) % QLatin1Char('\n') % pdf_raporlari::tamTarih(c.tarih(k));
        if (h.tatiller.contains(k))
            metin += QStringLiteral("\nTATİL");
        baslik.hucreler.push_back({pdf_raporlari::baslikHucresi(metin)});
    }
    std::vector<TabloSatiri> satirlar;
    int sira = 0;
    for (const NobetYeriSutunu &y : h.yerler) {
        std::vector<pdf::Hucre> hucreler{{ikiSatir(y.binaAd, y.ad, 8.5, Qt::AlignLeft, QMarginsF(3, 3, 3, 3))}};
        // On a holiday the dash replaces the cell without asking hucre(), so a duty stored for
        // that day does not print.
        for (int k = 1; k <= c.n; ++k)
            hucreler.push_back({ortaHucre(h.tatiller.contains(k) ? QStringLiteral("—") : h.hucre(k, y), boyut)});
        satirlar.push_back(zebra(std::move(hucreler), sira++));
    }
    pdf_raporlari::HucreSecenekleri etiket;
    etiket.boyut = 8.5;
    etiket.kalin = true;
    etiket.pad = QMarginsF(3, 3, 3, 3);
    std::vector<pdf::Hucre> idareci{{pdf_raporlari::hucre(QStringLiteral("Nöbetçi Müdür Yardımcısı"), etiket)}};
    for (int k = 1; k <= c.n; ++k) {
        // A holiday's own text takes the deputies' place; a null pointer means an ordinary day,
        // whose names print bold.
        const QString *tatil = h.tatiller.bul(k);
        idareci.push_back({tatil ? ortaHucre(*tatil, boyut) : ortaHucre(c.idareciler(k), boyut, true)});
    }
    satirlar.push_back({std::move(idareci), idareciSatiri});
    return std::make_shared<pdf::Tablo>(sutunlar, std::vector<TabloSatiri>{baslik}, std::move(satirlar), 0.8);
}

std::vector<OgePtr> tebligListesi(const Cizelge &c)
{
    const PdfDuzeni &d = pdf_raporlari::d;
    std::vector<OgePtr> bloklar;
    bloklar.push_back(d.tebligAyriSayfa() ? OgePtr(std::make_shared<SayfaSonu>()) : bosluk(16));
    // The heading and its line go to the next page with the list's first row.
    bloklar.push_back(std::make_shared<pdf::SonrakiyleBirlikte>(4));
    // These four blocks, heading, gap, sentence and gap, are what the 4 above counts; adding or
    // removing one means changing that number.
    bloklar.push_back(metin(QStringLiteral("TEBLİĞ - TEBELLÜĞ"), yaziStili(10, true)));
    bloklar.push_back(bosluk(2));
    bloklar.push_back(metin(QStringLiteral("Yukarıdaki nöbet çizelgesi tarafıma tebliğ edilmiştir."), yaziStili(8)));
    bloklar.push_back(bosluk(4));

    TabloSatiri baslik{{}, basligin};
    for (const char *b : {"S.No", "Adı Soyadı", "Nöbet Günü ve Yeri", "Dijital Tebliğ", "İmza"})
        baslik.hucreler.push_back({pdf_raporlari::baslikHucresi(QString::fromUtf8(b))});
    pdf_raporlari::HucreSecenekleri sol;
    sol.pad = QMarginsF(3, 3, 3, 3);
    sol.boyut = 8;
    pdf_raporlari::HucreSecenekleri satirlarStili = sol;
    satirlarStili.boyut = 7.5;
    std::vector<TabloSatiri> satirlar;
    int sira = 0;
    for (const auto &[id, ad] : c.kisiler) {
        // The numbers start at 1 and follow `kisiler`, so they run in Turkish name order. The last
        // cell is an empty gap whose height, imzaYeri(), keeps room to sign even when the person
        // has one duty line.
        satirlar.push_back({{{ortaHucre(QString::number(++sira), 8)},
                             {pdf_raporlari::hucre(ad, sol)},
                             {pdf_raporlari::hucre(c.donem.nobetSatirlari(id).join(QLatin1Char('\n')), satirlarStili)},
                             {ortaHucre(c.tebligZamani(id), 7.5)},
                             {bosluk(d.imzaYeri())}},
                            std::nullopt});
    }
    // The number and time columns grow with the text factor so that their contents still fit: at
    // 1.5 they are 39 and 165 wide. The name and duty columns share the rest 2 to 4.
    bloklar.push_back(std::make_shared<pdf::Tablo>(
        std::vector<SutunGenisligi>{SutunGenisligi::sabit(26 * d.yazi()), SutunGenisligi::oranli(2),
                                    SutunGenisligi::oranli(4), SutunGenisligi::sabit(110 * d.yazi()),
                                    SutunGenisligi::sabit(90)},
        std::vector<TabloSatiri>{baslik}, std::move(satirlar), 0.6));
    return bloklar;
}

} // namespace
} // namespace nobet_cizelgesi

namespace pdf_raporlari {

pdf::PdfBelgesi nobetCizelgesiPdf(const RaporBasligi &cerceve, const NobetHaftasi &donem)
{
    using namespace pdf;
    using namespace nobet_cizelgesi;
    // Has to come before any block is built: olcek() and tebligListesi() read `d`, and a layout
    // left by an earlier report would otherwise set the sizes.
    d = cerceve.duzen;
    const Cizelge c(donem);
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(donem.aylik ? QStringLiteral("Pansiyon nöbet çizelgesi")
                                   : QStringLiteral("Haftalık nöbet çizelgesi"));
    belge.yazarAyarla(cerceve.okulAdi);

    const qsizetype m = donem.yerler.size();
    SayfaBicimi kendi = SayfaBicimi::a4();
    kendi.kenar = QMarginsF(18, 14, 18, 14);
    // Four places in a month stay upright, five turn the page; a week is turned whatever its
    // number of places.
    if (!donem.aylik || m > 4)
        kendi = kendi.yatay();
    SayfaBicimi bicim = d.bicim(kendi);
    bicim.kenar = d.kenar(bicim.kenar);

    const double boyut = olcek(m < 10 ? 8 : 7);
    std::vector<OgePtr> govde;
    if (m == 0)
        govde.push_back(bosMesaj(QStringLiteral("Nöbet yeri tanımlanmamış.")));
    else
        govde.push_back(donem.aylik ? pansiyonTablosu(c, boyut) : yerSatirli(c, boyut));
    if (!c.gorevliYerler.isEmpty()) {
        govde.push_back(bosluk(5));
        govde.push_back(metin(c.gorevSatiri(), yaziStili(7.5, false, binaRengi)));
    }
    govde.push_back(bosluk(12));
    govde.push_back(imzalar(cerceve, donem.aylik ? QStringLiteral("pansiyon") : QStringLiteral("nobet")));
    if (d.teblig()) {
        for (OgePtr &b : tebligListesi(c))
            govde.push_back(std::move(b));
    }
    // The page callbacks capture copies, so they do not depend on `c` or `cerceve` still existing
    // when the document calls them.
    const QString baslik = c.baslik;
    const QString altBaslik = c.altBaslik;
    belge.akisEkle(
        bicim, std::move(govde),
        [cerceve, baslik, altBaslik](const SayfaBaglami &) { return cizelgeBasligi(cerceve, baslik, altBaslik); },
        [cerceve](const SayfaBaglami &s) { return altBilgi(cerceve, s); });
    return belge;
}

} // namespace pdf_raporlari

namespace excel_raporlari {

QByteArray nobetCizelgesiExcel(const QString &okulAdi, const NobetHaftasi &donem, const ::Tablo::Imza &imza)
{
    const nobet_cizelgesi::Cizelge c(donem);
    const int m = int(donem.yerler.size());
    ::Tablo::Secenekler secenekler;
    secenekler.yatay = !donem.aylik || m > 4;
    secenekler.tekSayfa = !donem.aylik;
    ::Tablo t(donem.aylik ? QStringLiteral("Pansiyon nöbet") : QStringLiteral("Nöbet çizelgesi"), secenekler);
    t.ust(okulAdi, c.baslik, c.altBaslik);

    // The column indexes 0 to a, handed to satir() with the rows of the duty table; with five
    // places in a month a is 6 and the set holds seven.
    std::set<int> hepsi;
    int a = 0; // the index of the table's last column
    if (donem.aylik) {
        a = m + 1;
        std::vector<double> genislikler{14};
        std::vector<std::optional<QString>> basliklar{QStringLiteral("Gün")};
        for (const NobetYeriSutunu &y : donem.yerler) {
            // Nine places or more get narrower columns: eight take 8 × 17 = 136, nine take 9 × 13
            // = 117.
            genislikler.push_back(m <= 8 ? 17 : 13);
            basliklar.push_back(y.binaAd % QLatin1Char('\n') % y.ad);
        }
        genislikler.push_back(18);
        basliklar.push_back(QStringLiteral("Nöbetçi Müdür\nYardımcısı"));
        t.genislikler(genislikler);
        t.basliklar(basliklar, false);
        for (int i = 0; i <= a; ++i)
            hepsi.insert(i);
        for (int k = 1; k <= c.n; ++k) {
            std::vector<::Tablo::Deger> satir{
                QString(rapor_verileri::haftaninGunu(c.tarih(k).dayOfWeek()) % QLatin1Char('\n') % tamTarih(c.tarih(k)))};
            for (const NobetYeriSutunu &y : donem.yerler)
                satir.push_back(donem.hucre(k, y));
            satir.push_back(c.idareciler(k));
            t.satir(satir, {0}, hepsi);
        }
    } else {
        // Column 0 is the place and day k sits in column k, so the last index equals the day
        // count.
        a = c.n;
        std::vector<double> genislikler{26};
        std::vector<std::optional<QString>> basliklar{QStringLiteral("Nöbet Yeri")};
        for (int k = 1; k <= c.n; ++k) {
            genislikler.push_back(19);
            basliklar.push_back(rapor_verileri::haftaninGunu(k) % QLatin1Char('\n') % tamTarih(c.tarih(k)));
        }
        t.genislikler(genislikler);
        t.basliklar(basliklar, false);
        for (int i = 0; i <= a; ++i)
            hepsi.insert(i);
        for (const NobetYeriSutunu &y : donem.yerler) {
            std::vector<::Tablo::Deger> satir{QString(y.binaAd % QLatin1Char('\n') % y.ad)};
            for (int k = 1; k <= c.n; ++k)
                satir.push_back(donem.hucre(k, y));
            t.satir(satir, {0}, hepsi);
        }
        std::vector<::Tablo::Deger> idareci{QStringLiteral("Nöbetçi Müdür Yardımcısı")};
        for (int k = 1; k <= c.n; ++k)
            idareci.push_back(c.idareciler(k));
        t.satir(idareci, {}, hepsi, true);
    }

    if (!c.gorevliYerler.isEmpty())
        t.notSatiri(c.gorevSatiri());
    t.bosSatir();
    t.notSatiri(QStringLiteral("TEBLİĞ - TEBELLÜĞ: Yukarıdaki nöbet çizelgesi tarafıma tebliğ edilmiştir."));

    // The list needs three columns. A month without places has a = 1 and goes without it.
    if (a >= 2) {
        // `w` is the last column of the duty cell, which starts at 1. With a = 7 it is 5: duties
        // span 1 to 5, the time is in 6, the signature in 7. With a = 2 it is 1, and time and
        // signature share column 2.
        const int w = a == 2 ? 1 : a - 2;
        std::vector<std::optional<QString>> basliklar(size_t(a + 1), QString());
        basliklar[0] = QStringLiteral("Adı Soyadı");
        basliklar[1] = QStringLiteral("Nöbet Günü ve Yeri");
        basliklar[size_t(w + 1)] = a == 2 ? QStringLiteral("Dijital Tebliğ / İmza") : QStringLiteral("Dijital Tebliğ");
        if (a >= 3)
            basliklar[size_t(a)] = QStringLiteral("İmza");
        // Read before the row is written, because writing moves `satirNo` on and the merge needs
        // the row just filled.
        const int baslikSatiri = t.satirNo;
        t.basliklar(basliklar, false);
        if (w > 1)
            t.birlestir(baslikSatiri, 1, baslikSatiri, w);
        for (const auto &[id, ad] : c.kisiler) {
            const QStringList satirlar = donem.nobetSatirlari(id);
            std::vector<::Tablo::Deger> degerler(size_t(a + 1), QString());
            degerler[0] = ad;
            degerler[1] = satirlar.join(QLatin1Char('\n'));
            const QString zaman = c.tebligZamani(id);
            degerler[size_t(w + 1)] = zaman.isEmpty() ? QStringLiteral(" ") : zaman;
            if (a >= 3)
                degerler[size_t(a)] = QStringLiteral(" ");
            const int satir = t.satirNo;
            t.satir(degerler, {}, {1});
            if (w > 1)
                t.birlestir(satir, 1, satir, w);
            // The duty lines span several columns: the height comes from
            // their count, not from the builder's guess for one column. A
            // person without a line keeps one line's height for the name.
            t.satirYukseklikleri[satir] = 13.0 * std::max<qsizetype>(satirlar.size(), 1) + 4;
            // satir() noted column 1 of this row as a wrapped cell; dropping that note leaves the
            // height set above in force. Three duty lines give 13 × 3 + 4 = 43, none gives 17.
            std::erase_if(t.sariliHucreler, [satir](const ::Tablo::SariliHucre &h) { return h.satir == satir; });
        }
    }
    t.imza(imza);
    return t.bayt();
}

} // namespace excel_raporlari
