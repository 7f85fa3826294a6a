/*
 * Works out which column of a sheet holds what and reads the rows below into student records.
 * satirlardanOku drives it: columns chosen by hand win, then a header found by basliktan, then the
 * fixed order of sirayla. The chosen ExcelSutunlari reads each row through oku, and a later header
 * in the same sheet replaces it. Class headings between the rows are remembered and fill in the
 * class of students who have none. Header texts are compared after sade, so every word listed in
 * the rules must be lower-case ASCII.
 */
#include "cekirdek/tablolar/excel_sutunlari.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <functional>
#include <utility>

using excel_okuma::aramaAnahtari;
using excel_okuma::bosluk;
using excel_okuma::kirp;
using excel_okuma::rakamVar;

namespace {

// Limits both header searches, the one over single rows and the one over pairs; a header further
// down is not looked for.
constexpr int baslikAramaSiniri = 40;
// Counts rows that are not blank, so gaps in the sheet do not use up the sample.
constexpr int sinifDuzeltmeSiniri = 60;

bool bosMu(const QString &s)
{
    for (QChar c : s) {
        if (!bosluk(c))
            return false;
    }
    return true;
}

bool hepsiBos(const QStringList &satir)
{
    for (const QString &h : satir) {
        if (!bosMu(h))
            return false;
    }
    return true;
}

bool bosluguVar(const QString &s)
{
    for (QChar c : s) {
        if (bosluk(c))
            return true;
    }
    return false;
}

// Drops a trailing "." followed only by zeros ("145.0" gives "145").
QString sifirlariAt(const QString &s)
{
    qsizetype i = s.size();
    while (i > 0 && s[i - 1] == QLatin1Char('0'))
        --i;
    // Zeros go only when a point stands before them: "100" and "10.50" stay whole, while "145.00"
    // gives "145".
    if (i < s.size() && i > 0 && s[i - 1] == QLatin1Char('.'))
        return s.left(i - 1);
    return s;
}

QStringList parcala(const QString &s)
{
    QStringList parcalar;
    QString parca;
    for (QChar c : s) {
        if (bosluk(c)) {
            if (!parca.isEmpty())
                parcalar.append(std::exchange(parca, QString()));
        } else {
            parca.append(c);
        }
    }
    if (!parca.isEmpty())
        parcalar.append(parca);
    return parcalar;
}

// A cell that could be part of a header: not blank, and no bare number.
bool baslikGibi(const QStringList &satir)
{
    // One bare number refuses the whole row, and so does a row with nothing in it. This keeps a
    // student's row with a numeric school number from being merged into a two-row header.
    bool dolu = false;
    for (const QString &h : satir) {
        const QString t = kirp(h);
        if (t.isEmpty())
            continue;
        dolu = true;
        if (excel_okuma::rakamlar().match(sifirlariAt(t)).hasMatch())
            return false;
    }
    return dolu;
}

// Compares whole words, so "ad" is not found in "soyad"; iceriyor below looks inside words and
// suits stems with endings.
bool kelimeVar(const QStringList &kelimeler, std::initializer_list<const char *> aranan)
{
    for (const char *a : aranan) {
        if (kelimeler.contains(QLatin1String(a)))
            return true;
    }
    return false;
}

bool iceriyor(const QString &anahtar, std::initializer_list<const char *> aranan)
{
    for (const char *a : aranan) {
        if (anahtar.contains(QLatin1String(a)))
            return true;
    }
    return false;
}

} // namespace

QString ExcelSutunlari::sade(const QString &hucre)
{
    const QString anahtar = aramaAnahtari(hucre);
    QString sonuc;
    sonuc.reserve(anahtar.size());
    bool ayrac = false;
    for (QChar c : anahtar) {
        const bool gecerli = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                             || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (gecerli) {
            // The blank is written just before the next valid character, so the result has no
            // blank at either end and no double one, and splitting it gives no empty words. "T.C.
            // Kimlik No" becomes "t c kimlik no".
            if (ayrac && !sonuc.isEmpty())
                sonuc.append(QLatin1Char(' '));
            sonuc.append(c);
            ayrac = false;
        } else {
            ayrac = true;
        }
    }
    return sonuc;
}

// Gives nothing unless the row names both a number column and a name column; satirlardanOku relies
// on this to test any row for being a header.
std::optional<ExcelSutunlari> ExcelSutunlari::basliktan(const QStringList &satir)
{
    QStringList anahtarlar;
    QList<QStringList> kelimeler;
    anahtarlar.reserve(satir.size());
    kelimeler.reserve(satir.size());
    for (const QString &h : satir) {
        const QString a = sade(h);
        anahtarlar.append(a);
        kelimeler.append(a.isEmpty() ? QStringList() : a.split(QLatin1Char(' ')));
    }
    using Kural = std::function<bool(const QString &, const QStringList &)>;
    // Returns the leftmost column that satisfies the rule and passes over blank headers. Both
    // lists keep one entry per cell, so an index here is a column number.
    auto bul = [&](const Kural &kural) -> std::optional<int> {
        for (int i = 0; i < anahtarlar.size(); ++i) {
            if (!anahtarlar[i].isEmpty() && kural(anahtarlar[i], kelimeler[i]))
                return i;
        }
        return std::nullopt;
    };

    // Running numbers ("Sıra No", "S. No"), identity numbers and telephone numbers also carry "no"
    // or "numara" and must not be taken for the school number.
    const auto numaraMi = [](const QString &a, const QStringList &k) {
        return (k.contains(QLatin1String("no")) || a.contains(QLatin1String("numara")))
               && !kelimeVar(k, {"sira", "s"}) && !k.contains(QLatin1String("tc"))
               && !iceriyor(a, {"kimlik", "telefon"});
    };
    // The second list refuses names of other things, such as "Okul Adı", "Baba Adı" or "Dal Adı".
    const auto adVar = [](const QStringList &k) {
        return kelimeVar(k, {"ad", "adi", "isim", "ismi"})
               && !kelimeVar(k, {"dal", "alan", "okul", "sube", "veli", "baba", "anne", "ders",
                                 "ogretmen", "kurum", "isletme", "ilce", "il"});
    };
    const auto soyadVar = [](const QString &a) { return iceriyor(a, {"soyad", "soyisim"}); };

    ExcelSutunlari s;
    // A header that names the school or the student is preferred, even when a plain "No" stands to
    // its left.
    auto numara = bul([&](const QString &a, const QStringList &k) {
        return numaraMi(a, k) && iceriyor(a, {"okul", "ogrenci"});
    });
    if (!numara)
        numara = bul(numaraMi);
    s.adSoyad = bul([&](const QString &a, const QStringList &k) { return soyadVar(a) && adVar(k); });
    if (!s.adSoyad) {
        s.ad = bul([&](const QString &a, const QStringList &k) { return adVar(k) && !soyadVar(a); });
        s.soyad = bul([&](const QString &a, const QStringList &k) { return soyadVar(a) && !adVar(k); });
        // A name column without a surname column is taken to hold the full name, so that oku
        // splits it.
        if (!s.soyad && s.ad) {
            s.adSoyad = s.ad;
            s.ad.reset();
        }
    }
    if (!numara || (!s.adSoyad && !s.ad))
        return std::nullopt;
    s.numara = *numara;

    s.oda = bul([](const QString &a, const QStringList &k) {
        return kelimeVar(k, {"oda", "odasi", "odano"}) || a.contains(QLatin1String("yatakhane"));
    });
    s.pansiyon = bul([](const QString &a, const QStringList &k) {
        return iceriyor(a, {"pansiyon", "yatili"}) && !kelimeVar(k, {"oda", "odasi"});
    });
    // A header such as "Pansiyon Yatakhane" satisfies both rules; the column is then kept as the
    // room.
    if (s.pansiyon && s.pansiyon == s.oda)
        s.pansiyon.reset();
    s.icDis = bul([](const QString &a, const QStringList &k) {
        return a.contains(QLatin1String("kurum")) && kelimeVar(k, {"ici", "disi"});
    });
    // "Okul No" and "Okul Türü" hold a number and a type, not the school's name, and the
    // inside-or-outside column belongs to icDis.
    s.okul = bul([](const QString &, const QStringList &k) {
        return kelimeVar(k, {"okul", "okulu", "kurum", "kurumu"}) && !kelimeVar(k, {"ici", "disi"})
               && !kelimeVar(k, {"no", "numara", "numarasi", "turu", "tur", "kodu", "kod"});
    });
    s.sinif = bul([](const QString &a, const QStringList &) { return a.contains(QLatin1String("sinif")); });
    // A single "Sınıf / Şube" column counts as the class alone, so its text is not joined to
    // itself in oku.
    s.sube = bul([](const QString &a, const QStringList &) {
        return a.contains(QLatin1String("sube")) && !a.contains(QLatin1String("sinif"));
    });
    s.dal = bul([](const QString &, const QStringList &k) { return k.contains(QLatin1String("dal")); });
    s.koy = bul([](const QString &a, const QStringList &) {
        return iceriyor(a, {"koy", "mahalle", "guzergah", "durak"});
    });
    s.cinsiyet = bul([](const QString &, const QStringList &k) {
        for (const QString &w : k) {
            if (w.startsWith(QLatin1String("cinsiyet")))
                return true;
        }
        return false;
    });
    // Filled in ascending order, which oku needs to find the next headed column.
    for (int i = 0; i < anahtarlar.size(); ++i) {
        if (!anahtarlar[i].isEmpty())
            s.doluSutunlar.append(i);
    }
    return s;
}

// Up to three cells mean number, full name, class; four mean number, name, surname, class; a fifth
// adds the village. doluSutunlar stays empty, so oku does not search to the right of a blank cell.
ExcelSutunlari ExcelSutunlari::sirayla(qsizetype hucreSayisi)
{
    ExcelSutunlari s;
    s.numara = 0;
    if (hucreSayisi < 4) {
        s.adSoyad = 1;
        s.sinif = 2;
        return s;
    }
    s.ad = 1;
    s.soyad = 2;
    s.sinif = 3;
    if (hucreSayisi >= 5)
        s.koy = 4;
    return s;
}

// Corrects a class title that stands over the wrong column, with the classes one or two columns
// further right. Rows from `bas` on are sampled, and the columns come back unchanged unless the
// evidence is clear.
ExcelSutunlari ExcelSutunlari::sinifSutunuDuzeltilmis(const HamSatirlar &satirlar, qsizetype bas) const
{
    if (!sinif)
        return *this;
    const std::optional<int> digerleri[] = {numara, adSoyad, ad, soyad, sube, koy,
                                            oda, dal, pansiyon, okul, icDis, cinsiyet};
    QList<int> adaylar;
    // A column that already has a meaning cannot become the class column.
    for (int aday : {*sinif + 1, *sinif + 2}) {
        bool kullanilmis = false;
        for (const auto &d : digerleri)
            kullanilmis = kullanilmis || d == aday;
        if (!kullanilmis)
            adaylar.append(aday);
    }
    if (adaylar.isEmpty())
        return *this;

    QList<int> puanlar(adaylar.size(), 0);
    int sinifSatiri = 0;
    int cinsiyetSatiri = 0;
    int bakilan = 0;
    for (qsizetype i = std::max<qsizetype>(bas, 0); i < satirlar.size() && bakilan < sinifDuzeltmeSiniri; ++i) {
        const QStringList &satir = satirlar[i];
        if (hepsiBos(satir))
            continue;
        ++bakilan;
        if (satir.size() > *sinif && !kirp(satir[*sinif]).isEmpty()) {
            const QString &h = satir[*sinif];
            // A single class in the titled column settles it, and here a bare "9" counts too.
            if (excel_okuma::sinifGibi(h, true))
                return *this;
            ++sinifSatiri;
            if (!excel_okuma::cinsiyetOku(h).isEmpty())
                ++cinsiyetSatiri;
        }
        for (int j = 0; j < adaylar.size(); ++j) {
            // Bare numbers do not count for a candidate, as a neighbouring column of plain numbers
            // would otherwise pass for classes.
            if (satir.size() > adaylar[j] && excel_okuma::sinifGibi(satir[adaylar[j]]))
                ++puanlar[j];
        }
    }
    if (sinifSatiri == 0)
        return *this;
    int enIyi = 0;
    for (int j = 1; j < adaylar.size(); ++j) {
        // On a tie the column nearer to the title stays.
        if (puanlar[j] > puanlar[enIyi])
            enIyi = j;
    }
    // The candidate needs classes in at least half as many rows as the titled column has values:
    // with 30 values, 15 are enough and 14 are not.
    if (2 * puanlar[enIyi] < sinifSatiri)
        return *this;
    ExcelSutunlari yeni = *this;
    yeni.sinif = adaylar[enIyi];
    // When each sampled value under the class title read as a gender, that column becomes the
    // gender column.
    if (cinsiyetSatiri == sinifSatiri)
        yeni.cinsiyet = sinif;
    return yeni;
}

OgrenciSatiri ExcelSutunlari::oku(const QStringList &satir) const
{
    // Text of one column, trimmed. A missing column or a row too short for it gives the empty
    // text.
    const auto hucre = [&](const std::optional<int> &sutun) -> QString {
        if (!sutun || *sutun < 0 || *sutun >= satir.size())
            return {};
        const QString t = kirp(satir[*sutun]);
        if (!t.isEmpty() || doluSutunlar.isEmpty())
            return t;
        // A value merged across header-less columns stands further right.
        qsizetype son = satir.size();
        // The search stops at the next headed column so as not to take its value: with headers at
        // 1 and 4, a blank cell 1 looks at cells 2 and 3.
        for (int d : doluSutunlar) {
            if (d > *sutun) {
                son = std::min<qsizetype>(d, satir.size());
                break;
            }
        }
        for (qsizetype i = *sutun + 1; i < son; ++i) {
            const QString u = kirp(satir[i]);
            if (!u.isEmpty())
                return u;
        }
        return {};
    };
    // Every text in one form: a file may write "İ" as "I" and a combining
    // dot, or "i" with a combining dot of its own, which the service would
    // store as it came and no search for the name would find again.
    const auto al = [&](const std::optional<int> &sutun) { return excel_okuma::tekBicim(hucre(sutun)); };

    OgrenciSatiri r;
    if (adSoyad) {
        const QStringList parcalar = parcala(al(adSoyad));
        // The last word is the surname and all before it the name: "A B C" gives "A B" and "C". A
        // single word is kept as the name, with no surname.
        if (parcalar.size() >= 2) {
            r.soyad = parcalar.last();
            r.ad = parcalar.mid(0, parcalar.size() - 1).join(QLatin1Char(' '));
        } else {
            r.ad = parcalar.join(QLatin1Char(' '));
        }
    } else {
        r.ad = al(ad);
        r.soyad = al(soyad);
    }

    const QString c = al(sinif);
    const QString s = al(sube);
    const QString d = al(dal);
    QString sinifMetni;
    if (!s.isEmpty()) {
        const QString bas = kirp(s);
        // The section cell may hold the whole class, as "9/A" or "Hazırlık A"; adding the level
        // again would give "9/9/A". A bare "A" beside "9" is joined to "9/A".
        const bool kendisi = (!bas.isEmpty() && bas[0] >= QLatin1Char('0') && bas[0] <= QLatin1Char('9'))
                             || bas.startsWith(QLatin1String("haz"), Qt::CaseInsensitive);
        sinifMetni = (kendisi || c.isEmpty()) ? s : c + QLatin1Char('/') + s;
    } else {
        sinifMetni = (!c.isEmpty() && !d.isEmpty()) ? c + QLatin1Char(' ') + d : c;
    }
    r.sinif = sifirlariAt(sinifMetni);
    // A number read from a decimal cell comes as "145.0" and would otherwise not equal the same
    // number typed as text.
    r.numara = sifirlariAt(al(numara));
    r.oda = sifirlariAt(al(oda));
    r.dal = excel_okuma::bosluklariTekle(d);
    r.koy = al(koy);
    r.pansiyon = al(pansiyon);
    r.kurum = al(okul);
    // False when there is no such column; satirlardanOku then fills it from the titles above the
    // header.
    r.kurumDisi = icDis && aramaAnahtari(al(icDis)).contains(QLatin1String("disi"));
    r.cinsiyet = excel_okuma::cinsiyetOku(al(cinsiyet));
    return r;
}

// Names the columns in a fixed order, whatever their order in the sheet, for instance "No, Ad
// Soyad, Sınıf, Oda".
QString ExcelSutunlari::ozet() const
{
    QStringList parcalar{QStringLiteral("No")};
    if (adSoyad) {
        parcalar.append(QStringLiteral("Ad Soyad"));
    } else {
        parcalar.append(QStringLiteral("Ad"));
        if (soyad)
            parcalar.append(QStringLiteral("Soyad"));
    }
    const std::pair<const std::optional<int> &, QString> digerleri[] = {
        {sinif, QStringLiteral("Sınıf")},
        {sube, QStringLiteral("Şube")},
        {dal, QStringLiteral("Dal (şubesi boşsa)")},
        {koy, QStringLiteral("Köy/Mahalle")},
        {oda, QStringLiteral("Oda")},
        {pansiyon, QStringLiteral("Pansiyon durumu")},
        {icDis, QStringLiteral("Kurum içi / dışı")},
        {okul, QStringLiteral("Okulu")},
        {cinsiyet, QStringLiteral("Cinsiyet")},
    };
    for (const auto &[sutun, etiket] : digerleri) {
        if (sutun)
            parcalar.append(etiket);
    }
    return parcalar.join(QStringLiteral(", "));
}

// Cells are folded by aramaAnahtari before the match, so the pattern must be in lower-case ASCII:
// "sinif", not "Sınıf". Titles and skipped rows are searched as well.
bool ExcelListesi::geciyor(const QRegularExpression &kalip) const
{
    for (const QStringList &satir : hamSatirlar) {
        for (const QString &h : satir) {
            if (kalip.match(aramaAnahtari(h)).hasMatch())
                return true;
        }
    }
    return false;
}

namespace excel_okuma {

ExcelListesi satirlardanOku(const HamSatirlar &satirlar, const std::optional<ExcelSutunlari> &elle)
{
    ExcelListesi liste;
    if (satirlar.isEmpty())
        return liste;
    liste.hamSatirlar = satirlar;

    enum class Kaynak { Elle, Arama, Sira };
    Kaynak kaynak = Kaynak::Sira;
    ExcelSutunlari sutunlar;
    // Stays -1 for columns chosen by hand, so that reading starts at the very first row.
    qsizetype baslikSatiri = -1;

    if (elle) {
        kaynak = Kaynak::Elle;
        sutunlar = *elle;
    } else {
        const qsizetype sinir = std::min<qsizetype>(satirlar.size(), baslikAramaSiniri);
        for (qsizetype i = 0; i < sinir && baslikSatiri < 0; ++i) {
            if (auto s = ExcelSutunlari::basliktan(satirlar[i])) {
                sutunlar = *s;
                baslikSatiri = i;
            }
        }
        // Runs when no single row was a header. Two neighbouring rows are laid over each other,
        // the upper text winning: "Öğrenci No" above a blank and a blank above "Adı Soyadı"
        // together make a full header.
        for (qsizetype j = 0; baslikSatiri < 0 && j + 1 < satirlar.size() && j < baslikAramaSiniri; ++j) {
            const QStringList &ust = satirlar[j];
            const QStringList &alt = satirlar[j + 1];
            if (!baslikGibi(ust) || !baslikGibi(alt))
                continue;
            QStringList birlesik;
            const qsizetype boy = std::max(ust.size(), alt.size());
            for (qsizetype k = 0; k < boy; ++k) {
                if (k < ust.size() && !bosMu(ust[k]))
                    birlesik.append(ust[k]);
                else
                    birlesik.append(k < alt.size() ? alt[k] : QString());
            }
            if (auto s = ExcelSutunlari::basliktan(birlesik)) {
                sutunlar = *s;
                // The lower of the two rows, so that it is not read as a student.
                baslikSatiri = j + 1;
            }
        }
        if (baslikSatiri >= 0) {
            kaynak = Kaynak::Arama;
            sutunlar = sutunlar.sinifSutunuDuzeltilmis(satirlar, baslikSatiri + 1);
        } else {
            // The first row stands for a header nobody recognised: its width picks the order, and
            // reading starts at the second row.
            baslikSatiri = 0;
            sutunlar = ExcelSutunlari::sirayla(satirlar[0].size());
        }
    }
    liste.baslikVar = kaynak != Kaynak::Sira;

    std::optional<QString> sinifBasligi;
    bool listeKurumDisi = false;
    if (kaynak == Kaynak::Arama) {
        for (qsizetype i = 0; i < baslikSatiri; ++i) {
            // The heading nearest to the header wins, as later ones overwrite earlier ones.
            if (auto b = sinifBasligindan(satirlar[i]))
                sinifBasligi = b;
            for (const QString &h : satirlar[i]) {
                const QString a = aramaAnahtari(h);
                // A title that names both groups says nothing about this list, so it does not mark
                // the students.
                if (a.contains(QLatin1String("kurum disi")) && !a.contains(QLatin1String("kurum ici")))
                    listeKurumDisi = true;
            }
        }
    }

    for (qsizetype i = baslikSatiri + 1; i < satirlar.size(); ++i) {
        const QStringList &satir = satirlar[i];
        if (hepsiBos(satir))
            continue;
        if (kaynak == Kaynak::Arama) {
            // A sheet may repeat its header for each class, perhaps with other columns, so the
            // columns are worked out anew from the rows below it.
            if (auto yeni = ExcelSutunlari::basliktan(satir)) {
                sutunlar = yeni->sinifSutunuDuzeltilmis(satirlar, i + 1);
                continue;
            }
        }
        OgrenciSatiri r = sutunlar.oku(satir);
        // A student needs a number without inner blanks and a name with a letter. Columns chosen
        // by hand have no header to skip, so there the number must hold a digit, which keeps out a
        // title row such as "No".
        const bool kabul = !r.numara.isEmpty() && !bosluguVar(r.numara) && harf().match(r.ad).hasMatch()
                           && (kaynak != Kaynak::Elle || rakamVar(r.numara));
        if (!kabul) {
            if (kaynak == Kaynak::Arama) {
                // Tried after the row failed as a student; the heading holds for the rows below
                // until another replaces it.
                if (auto b = sinifBasligindan(satir)) {
                    sinifBasligi = b;
                    continue;
                }
            }
            const bool rakam = rakamlar().match(r.numara).hasMatch();
            // Counts rows that resemble a lost student. With a found header a numeric number or a
            // name with a letter is enough; by hand the number must be numeric; in the fixed order
            // each refused row counts.
            if ((kaynak == Kaynak::Elle && rakam)
                || (kaynak == Kaynak::Arama && (rakam || harf().match(r.ad).hasMatch()))
                || kaynak == Kaynak::Sira)
                ++liste.atlanan;
            continue;
        }
        QString sinif = r.sinif;
        // The student's own class comes first; the heading fills a gap, and the flag adds a note
        // to the summary.
        if (sinif.isEmpty() && sinifBasligi) {
            sinif = *sinifBasligi;
            liste.sinifBasliktan = true;
        }
        // sinifHucresi must run first: it cuts "9. Sınıf" to "9", which sinifDuzelt alone would
        // leave as "9. SINIF".
        r.sinif = sinifDuzelt(sinifHucresi(sinif));
        if (!sutunlar.icDis)
            r.kurumDisi = listeKurumDisi;
        liste.ogrenciler.append(std::move(r));
    }

    // After repeated headers the summary and the flags below describe the columns in force at the
    // end.
    liste.ozet = sutunlar.ozet();
    if (liste.sinifBasliktan)
        liste.ozet += QStringLiteral(" (sınıf, liste başlıklarından)");
    liste.koyVar = sutunlar.koy.has_value();
    liste.odaVar = sutunlar.oda.has_value();
    liste.adSoyadVar = sutunlar.adSoyad.has_value();
    liste.pansiyonVar = sutunlar.pansiyon.has_value();
    return liste;
}

} // namespace excel_okuma
