/*
 * Builds the MESEM absence workbooks for one day, one month and the report's whole range. Each
 * function writes the title, column widths and headings, then one row for each student that the
 * filter selects, and closes with notes and the signature before it returns the bytes. The rows
 * start with the same four cells from ogrenciBasi, so the columns of each workbook follow from
 * index 4 on. Widths, headings and cells are separate lists that must agree in number and order.
 * Day values pass through mesemGun, which decides between a blank, a whole and a decimal cell.
 */
#include "raporlar/mesem_excel.h"

#include "cekirdek/mesem/mesem_modeli.h"

#include <QLocale>

#include <cmath>

namespace excel_raporlari {

namespace {

// The keys by which decisions are counted, in the order the daily summary names them. They must
// equal the values that rapor.karar returns, or the counts are not found.
const QStringList kararlar{QStringLiteral("sabah"), QStringLiteral("ogleden_sonra"), QStringLiteral("tam")};

std::vector<Deger> ogrenciBasi(int sira, const Ogrenci &o)
{
    // The order matches the first four headings of all the workbooks. A cell added here would
    // shift the column indexes passed to satir.
    return {qint64(sira), numara(o.numara), o.tamAd(), o.sinifGosterim()};
}

QString toplamEtiketi(qsizetype n)
{
    return QStringLiteral("TOPLAM (") + QString::number(n) + QStringLiteral(" öğrenci)");
}

} // namespace

Deger mesemGun(double gun, bool bos)
{
    // 0 gives an empty cell with bos and the number 0 without it; 2.0 becomes the whole number 2
    // and 1.5 stays decimal. The exact comparisons hold because half days and their sums have
    // exact binary values.
    if (gun == 0 && bos)
        return Deger();
    if (gun == std::floor(gun))
        return qint64(gun);
    return gun;
}

QByteArray mesemGunlukExcel(const QString &okulAdi, const MesemRaporu &rapor, const MesemSuzgec &suzgec,
                            const QString &gun, const Tablo::Imza &imza)
{
    const QDate tarih = QDate::fromString(gun, Qt::ISODate);
    QString alt = tamTarih(tarih) + QLatin1Char(' ') + mesem_modeli::gunAdi(tarih.dayOfWeek());
    // Looked up by the day text itself, so gun must be written as the keys of tatiller are.
    if (const auto t = rapor.tatiller.constFind(gun); t != rapor.tatiller.cend())
        alt += QStringLiteral(" (Tatil: ") + *t + QLatin1Char(')');
    alt += QStringLiteral("  (") + suzgec.ad() + QLatin1Char(')');
    Tablo t(QStringLiteral("MESEM günlük"));
    t.ust(okulAdi, QStringLiteral("MESEM GÜNLÜK DEVAMSIZLIK RAPORU"), alt);
    t.genislikler({5, 8, 26, 13, 26, 18});
    t.basliklar({QStringLiteral("S.No"), QStringLiteral("Okul No"), QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf"),
                 QStringLiteral("Durum"), QStringLiteral("Yok yazıldığı dersler")});
    const QList<Ogrenci> ogrenciler = rapor.ogrencileri(suzgec);
    int geldi = 0;
    QMap<QString, int> kararSayilari;
    QMap<QString, int> nedenSayilari;
    for (qsizetype i = 0; i < ogrenciler.size(); ++i) {
        const Ogrenci &o = ogrenciler[i];
        const std::optional<QString> karar = rapor.karar(o.id, gun);
        const std::optional<QString> neden = rapor.neden(o.id, gun);
        QStringList saatler;
        for (int s : rapor.yokDersleri(o.id, gun))
            saatler.append(QString::number(s));
        std::vector<Deger> satir = ogrenciBasi(int(i) + 1, o);
        satir.emplace_back(karar ? mesem_modeli::mesemKararMetni(*karar, neden) : QStringLiteral("Okula geldi"));
        // The lessons 1, 2, 3 give "1, 2, 3. ders". Without lessons the cell stays empty instead
        // of showing the bare ending.
        satir.emplace_back(saatler.isEmpty() ? QString() : saatler.join(QStringLiteral(", ")) + QStringLiteral(". ders"));
        // Index 4 is the state column, counted from 0; it is passed only for a student with a
        // decision.
        t.satir(satir, karar ? std::set<int>{4} : std::set<int>{});
        if (!karar) {
            ++geldi;
            continue;
        }
        // Each student is counted once, either in geldi or under a decision. A reason is counted
        // on top: of ten students, seven without a decision and three "tam", one of them
        // "raporlu", give 7, 3 and 1.
        ++kararSayilari[*karar];
        if (neden)
            ++nedenSayilari[*neden];
    }
    QStringList sayilar{QStringLiteral("Okula geldi: ") + QString::number(geldi)};
    // Decisions are listed even at 0, since value() gives 0 for a key that was not counted; the
    // reasons below appear only above 0.
    for (const QString &k : kararlar)
        sayilar.append(mesem_modeli::mesemKararMetni(k, std::nullopt) + QStringLiteral(": ") +
                       QString::number(kararSayilari.value(k)));
    // The keys are plain ASCII, but the label İzinli has a letter outside Latin-1 and therefore
    // needs fromUtf8.
    for (const auto &[neden, ad] : {std::pair{"raporlu", "Raporlu"}, std::pair{"izinli", "İzinli"}}) {
        if (const int n = nedenSayilari.value(QString::fromLatin1(neden)); n > 0)
            sayilar.append(QString::fromUtf8(ad) + QStringLiteral(": ") + QString::number(n));
    }
    t.notSatiri(sayilar.join(QStringLiteral("   ·   ")));
    t.notSatiri(QStringLiteral("Durumu idareci verir; kararı olmayan öğrenci o gün okula gelmiş sayılır."));
    t.imza(imza);
    return t.bayt();
}

QByteArray mesemAylikExcel(const QString &okulAdi, const MesemRaporu &rapor, const MesemSuzgec &suzgec, int yil,
                           int ay, const Tablo::Imza &imza)
{
    // The first day only serves to name the month. The fixed Turkish locale keeps the name
    // independent of the system's language.
    const QString ayAdi = QLocale(QLocale::Turkish, QLocale::Turkey).toString(QDate(yil, ay, 1), QStringLiteral("MMMM yyyy"));
    Tablo t(QStringLiteral("MESEM aylık"));
    t.ust(okulAdi, QStringLiteral("MESEM AYLIK DEVAMSIZLIK ÇİZELGESİ"),
          buyuk(ayAdi) + QStringLiteral("  (") + suzgec.ad() + QLatin1Char(')'));
    const QList<QPair<QString, QString>> haftalar = mesem_modeli::mesemAyinHaftalari(yil, ay);
    std::vector<double> genislikler{5, 8, 26, 13};
    std::vector<std::optional<QString>> basliklar{QStringLiteral("S.No"), QStringLiteral("Okul No"),
                                                  QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf")};
    // Width and heading are added together for each week, so both lists keep the length of the
    // student rows.
    for (const auto &h : haftalar) {
        genislikler.push_back(9);
        basliklar.push_back(mesem_modeli::mesemHaftaBasligi(h));
    }
    genislikler.push_back(9);
    basliklar.push_back(QStringLiteral("Toplam"));
    t.genislikler(genislikler);
    t.basliklar(basliklar);
    const QList<Ogrenci> ogrenciler = rapor.ogrencileri(suzgec);
    std::vector<double> haftaToplamlari(size_t(haftalar.size()), 0);
    double genelToplam = 0;
    // The index of the last column, counted from 0. With five weeks the weeks take 4 to 8 and the
    // total takes 9.
    const int toplamSutunu = 4 + int(haftalar.size());
    for (qsizetype i = 0; i < ogrenciler.size(); ++i) {
        const Ogrenci &o = ogrenciler[i];
        std::vector<Deger> satir = ogrenciBasi(int(i) + 1, o);
        double toplam = 0;
        for (qsizetype h = 0; h < haftalar.size(); ++h) {
            // One summary per student and week; its day count goes into the cell, the student's
            // total and the week's total alike.
            const double g = rapor.ozet(o.id, haftalar[h].first, haftalar[h].second).gun;
            // A week without absence is left blank, while the student's total below is written
            // even when it is 0.
            satir.push_back(mesemGun(g, true));
            toplam += g;
            haftaToplamlari[size_t(h)] += g;
        }
        satir.push_back(mesemGun(toplam));
        genelToplam += toplam;
        t.satir(satir, {toplamSutunu});
    }
    // Has as many cells as a student row, with the label under the names. It is written for an
    // empty filter result too, with 0 students.
    std::vector<Deger> toplam{Deger(), Deger(), toplamEtiketi(ogrenciler.size()), Deger()};
    for (double g : haftaToplamlari)
        toplam.push_back(mesemGun(g, true));
    toplam.push_back(mesemGun(genelToplam));
    t.satir(toplam, {}, {}, true);
    t.notSatiri(QStringLiteral("Hücrelerde haftanın devamsızlık günü. Tam gün yok 1 gün; sabah ya da öğleden sonra yarım "
                               "gün yok 0,5 gün sayılır. Raporlu ve izinli (özürlü) günler toplama dahildir."));
    t.imza(imza);
    return t.bayt();
}

QByteArray mesemGenelExcel(const QString &okulAdi, const MesemRaporu &rapor, const MesemSuzgec &suzgec,
                           const Tablo::Imza &imza)
{
    Tablo t(QStringLiteral("MESEM genel"));
    t.ust(okulAdi, QStringLiteral("MESEM ÖĞRENCİ DEVAMSIZLIK RAPORU"),
          tarih(rapor.baslangic) + QStringLiteral(" - ") + tarih(rapor.bitis) + QStringLiteral("  (") + suzgec.ad() +
              QLatin1Char(')'));
    t.genislikler({5, 8, 26, 13, 10, 11, 8, 10, 9});
    t.basliklar({QStringLiteral("S.No"), QStringLiteral("Okul No"), QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf"),
                 QStringLiteral("Sabah yarım gün (SY)"), QStringLiteral("Öğleden sonra yarım gün (ÖY)"),
                 QStringLiteral("Tam gün (T)"), QStringLiteral("Özürlü gün (rapor, izin)"), QStringLiteral("Toplam gün")});
    const QList<Ogrenci> ogrenciler = rapor.ogrencileri(suzgec);
    double ozurlu = 0;
    double gun = 0;
    for (qsizetype i = 0; i < ogrenciler.size(); ++i) {
        const Ogrenci &o = ogrenciler[i];
        const MesemOzeti z = rapor.ozet(o.id);
        std::vector<Deger> satir = ogrenciBasi(int(i) + 1, o);
        // The three counts are written even when 0; only the excused days are left blank then.
        satir.insert(satir.end(), {qint64(z.sabah), qint64(z.ogledenSonra), qint64(z.tam), mesemGun(z.ozurlu, true),
                                   mesemGun(z.gun)});
        t.satir(satir, {8});
        ozurlu += z.ozurlu;
        gun += z.gun;
    }
    // The label stands under the names, and the three counts get no sum. The blanks keep the two
    // sums at indexes 7 and 8, under their own headings.
    t.satir({Deger(), Deger(), toplamEtiketi(ogrenciler.size()), Deger(), Deger(), Deger(), Deger(),
             mesemGun(ozurlu, true), mesemGun(gun)},
            {}, {}, true);
    t.notSatiri(QStringLiteral("Tam gün yok 1 gün; sabah ya da öğleden sonra yarım gün yok 0,5 gün sayılır. Raporlu ve "
                               "izinli (özürlü) günler toplama dahildir."));
    t.imza(imza);
    return t.bayt();
}

} // namespace excel_raporlari
