/*
 * Collects a sheet in memory as cells, merges, row heights and column widths, and turns it into
 * XLSX bytes with libxlsxwriter in a single last step. The filling methods of the table work at a
 * running row counter that they move down, so the order of the calls is the order on the sheet.
 * Column widths have to be set before data rows, because wrapped cells note their width as they
 * are written. Signatures and title merges depend on the widest column reached so far, so they
 * belong after the data. The student list at the top is one such caller: it sorts, picks its
 * columns, fills the table and returns the encoded bytes.
 */
#include "raporlar/excel_raporlari.h"

#include "raporlar/pdf_raporlari.h"
#include "raporlar/rapor_verileri.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace excel_raporlari {

namespace {

// A missing colour needs a word of its own in the key, so that "no fill" never equals a real
// colour such as #000000.
QString renkAdi(const std::optional<QColor> &r)
{
    return r ? r->name(QColor::HexRgb).toUpper() : QStringLiteral("none");
}

} // namespace

// Joins every field of the style into one text. A field added to the struct has to be added here
// too, or two styles that differ only in it would share one object.
QString Stil::anahtar() const
{
    const auto e = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{e(kalin), e(orta), e(sag), e(sar), e(cerceve), renkAdi(zemin), renkAdi(yazi),
                       QString::number(boy)}
        .join(QLatin1Char('|'));
}

const Stil *stil(const Stil &secenekler)
{
    // The nodes of a std::map never move, so a returned pointer stays valid until the program
    // ends. Cells keep only this pointer, and bayt() uses it as the identity of a format.
    static std::map<QString, Stil> stiller;
    return &stiller.try_emplace(secenekler.anahtar(), secenekler).first->second;
}

bool Deger::bos() const
{
    // An empty text counts as blank just like no value at all; the number 0 does not.
    return v_.index() == 0 || (v_.index() == 3 && std::get<QString>(v_).isEmpty());
}

QString Deger::metin() const
{
    // The numbers are the positions of the types in the variant of the header; reordering those
    // types would break this switch, bos(), sayiMi() and the cell writer in bayt().
    switch (v_.index()) {
    case 1: return QString::number(std::get<qint64>(v_));
    case 2: return QString::number(std::get<double>(v_));
    case 3: return std::get<QString>(v_);
    default: return {};
    }
}

Deger numara(const QString &metin)
{
    // At most 15 digits and no leading zero: such a number survives the conversion to double in
    // the cell exactly. "1204" becomes a number, while "007", "0", "12A" and an empty text stay
    // text, so no zero is lost.
    static const QRegularExpression kalip(QStringLiteral("^[1-9]\\d{0,14}$"));
    if (kalip.match(metin).hasMatch())
        return Deger(metin.toLongLong());
    return Deger(metin);
}

QString tarih(const QString &gun)
{
    return pdf_raporlari::tarih(gun);
}

QString tamTarih(const QDate &t)
{
    return pdf_raporlari::tamTarih(t);
}

QString gunAy(const QDate &t)
{
    return pdf_raporlari::gunAy(t);
}

QString buyuk(const QString &metin)
{
    return pdf_raporlari::buyuk(metin);
}

QString excelAdi(const QString &taban, const QString &ilkGun, const std::optional<QString> &sonGun)
{
    QString ad = taban % QLatin1Char('_') % tarih(ilkGun);
    // A range that starts and ends on the same day gets one date in the name, like a call without
    // an end.
    if (sonGun && *sonGun != ilkGun)
        ad += QLatin1Char('_') % tarih(*sonGun);
    return ad + QStringLiteral(".xlsx");
}

QByteArray ogrenciListesiExcel(const QList<std::pair<QString, QString>> &okulListeleri, bool birimVar,
                               const std::optional<QString> &liste, QList<OgrenciListesiSatiri> ogrenciler)
{
    // The list is taken by value, so the caller's order is untouched. Rows that compare equal keep
    // the order they came in.
    std::stable_sort(ogrenciler.begin(), ogrenciler.end(), [](const OgrenciListesiSatiri &a, const OgrenciListesiSatiri &b) {
        return rapor_verileri::sinifSirasi(a.birim, a.sinif, a.sinifGosterim, a.numara, b.birim, b.sinif,
                                           b.sinifGosterim, b.numara) < 0;
    });
    const auto okulda = [&](const char *anahtar) {
        return std::any_of(okulListeleri.begin(), okulListeleri.end(),
                           [anahtar](const auto &l) { return l.first == QLatin1String(anahtar); });
    };
    // An optional column appears when at least one student in the list has a value for it; an
    // empty list therefore shows neither the school nor the gender column.
    const auto herhangi = [&](auto kosul) { return std::any_of(ogrenciler.begin(), ogrenciler.end(), kosul); };
    const bool okulVar = herhangi([](const OgrenciListesiSatiri &o) { return !o.kurum.isEmpty(); });
    const bool cinsiyetVar = herhangi([](const OgrenciListesiSatiri &o) { return o.cinsiyet.has_value(); });
    // With a list chosen, the village column belongs to that one list only. Without one, it
    // appears as soon as the school has such a list, even if no student is on it. The room column
    // follows the same rule.
    const bool koyVar = liste ? *liste == QLatin1String("tasimali") : okulda("tasimali");
    const bool odaVar = liste ? *liste == QLatin1String("pansiyon") : okulda("pansiyon");

    QString sayfaAdi = QStringLiteral("Bütün öğrenciler");
    // A key that is not among the school's lists stays in the sheet name as it is.
    if (liste) {
        sayfaAdi = *liste;
        for (const auto &l : okulListeleri) {
            if (l.first == *liste)
                sayfaAdi = l.second;
        }
        sayfaAdi += QStringLiteral(" listesi");
    }
    Tablo t(sayfaAdi, {.liste = true});

    std::vector<std::optional<QString>> basliklar{QStringLiteral("Okul No"), QStringLiteral("Adı"),
                                                  QStringLiteral("Soyadı"), QStringLiteral("Sınıfı")};
    std::vector<double> genislikler{10, 18, 16, 14};
    // Adds heading and width together, so that both vectors keep the same length and a width
    // always belongs to its column.
    const auto sutun = [&](bool var, const QString &baslik, double genislik) {
        if (var) {
            basliklar.push_back(baslik);
            genislikler.push_back(genislik);
        }
    };
    sutun(birimVar, QStringLiteral("Birim"), 12);
    sutun(okulVar, QStringLiteral("Okulu"), 24);
    sutun(cinsiyetVar, QStringLiteral("Cinsiyet"), 10);
    sutun(koyVar, QStringLiteral("Köy / Mahalle"), 18);
    sutun(odaVar, QStringLiteral("Oda"), 8);
    // The sheet of all students ends with one column for each list of the school, in the school's
    // order, marked "Evet" where the student is on it.
    if (!liste) {
        for (const auto &l : okulListeleri)
            sutun(true, l.second, 13);
    }
    t.genislikler(genislikler);
    t.basliklar(basliklar);

    for (const OgrenciListesiSatiri &o : std::as_const(ogrenciler)) {
        // The cells are appended in the same order and under the same conditions as the headings
        // above. A column added in one place only would shift everything to its right.
        std::vector<Deger> hucreler{numara(o.numara), o.ad, o.soyad, o.sinif};
        if (birimVar)
            hucreler.emplace_back(o.birim);
        if (okulVar)
            hucreler.emplace_back(o.kurum);
        if (cinsiyetVar) {
            const QString c = o.cinsiyet.value_or(QString());
            // A gender that is missing or is neither "K" nor "E" gives an empty cell, which still
            // holds its column.
            hucreler.emplace_back(c == QLatin1String("K")   ? QStringLiteral("Kız")
                                  : c == QLatin1String("E") ? QStringLiteral("Erkek")
                                                            : QString());
        }
        if (koyVar)
            hucreler.emplace_back(o.koy);
        if (odaVar)
            hucreler.emplace_back(o.oda);
        if (!liste) {
            for (const auto &l : okulListeleri)
                hucreler.emplace_back(o.listeler.contains(l.first) ? QStringLiteral("Evet") : QString());
        }
        t.satir(hucreler);
    }
    return t.bayt();
}

} // namespace excel_raporlari

namespace {

using excel_raporlari::stil;
using Stil = excel_raporlari::Stil;

const QColor baslikZemini{0xE2, 0xE8, 0xF0};
const QColor zebra{0xF1, 0xF5, 0xF9};
const QColor kirmizi{0xB9, 0x1C, 0x1C};
const QColor turuncu{0xC2, 0x41, 0x0C};
const QColor notRengi{0x47, 0x55, 0x69};
using pdf_raporlari::noktalar;

// Shorthand for the common style fields. The frame is on unless switched off, and text is left
// aligned unless centred.
Stil s(double boy, bool kalin = false, bool orta = false, bool cerceve = true)
{
    Stil st;
    st.boy = boy;
    st.kalin = kalin;
    st.orta = orta;
    st.cerceve = cerceve;
    return st;
}

lxw_color_t lxwRenk(const QColor &r)
{
    // QColor gives 0xAARRGGBB and the library expects 0xRRGGBB, so the alpha byte is masked off:
    // 0xFFE2E8F0 becomes 0xE2E8F0.
    return lxw_color_t(r.rgb() & 0xFFFFFF);
}

// Closes the workbook when an exception leaves bayt() early. On the normal path bayt() takes the
// pointer out first, because closing also frees the workbook and must happen once.
struct Kitap
{
    lxw_workbook *k = nullptr;
    ~Kitap()
    {
        if (k)
            workbook_close(k);
    }
};

} // namespace

// ---- Tablo

bool Tablo::Aralik::ortusur(const Aralik &o) const
{
    // Both ends are inclusive. In the same row, columns 0 to 2 and 2 to 3 overlap, while 0 to 1
    // and 2 to 3 do not.
    return ilkSatir <= o.sonSatir && o.ilkSatir <= sonSatir && ilkSutun <= o.sonSutun && o.ilkSutun <= sonSutun;
}

bool Tablo::Aralik::icerir(int satir, int sutun) const
{
    return satir >= ilkSatir && satir <= sonSatir && sutun >= ilkSutun && sutun <= sonSutun;
}

Tablo::Tablo(QString sayfaAdi) : sayfaAdi_(std::move(sayfaAdi)) {}

Tablo::Tablo(QString sayfaAdi, Secenekler secenekler) : sayfaAdi_(std::move(sayfaAdi)), secenekler_(secenekler) {}

// Reads the letters as digits from 1 to 26 and returns a column counted from 0. "A" gives 0; "AA"
// gives 1 * 26 + 1 - 1 = 26. Only capitals A to Z are meaningful, and an empty text gives -1.
int Tablo::sutunNo(const QString &harfler)
{
    int n = 0;
    for (QChar c : harfler)
        n = n * 26 + (c.unicode() - 'A' + 1);
    return n - 1;
}

QString Tablo::sutunHarfi(int sutun)
{
    QString s;
    // There is no zero digit in column letters, hence the n - 1 in both steps. Column 26 starts
    // with n = 27, writes "A", goes on with 26 / 26 = 1, writes "A" again and ends as "AA".
    for (int n = sutun + 1; n >= 1; n = (n - 1) / 26)
        s.prepend(QChar(char16_t('A' + (n - 1) % 26)));
    return s;
}

QString Tablo::h(int sutun, int satir)
{
    // Rows and columns count from 0 in this class but rows from 1 in a cell name, so h(0, 0) is
    // "A1".
    return sutunHarfi(sutun) + QString::number(satir + 1);
}

void Tablo::yaz(int sutun, const Deger &deger, const Stil *st, std::optional<int> hedefSatir)
{
    // A second write to the same cell replaces both value and style. The style is kept as a
    // pointer, so it should come from stil(), not from a local object.
    hucreler_[{hedefSatir.value_or(satirNo), sutun}] = {deger, st};
    sutunSayisi = std::max(sutunSayisi, sutun + 1);
}

void Tablo::birlestir(int ilkSatir, int ilkSutun, int sonSatir, int sonSutun)
{
    const Aralik yeni{ilkSatir, ilkSutun, sonSatir, sonSutun};
    // The earlier merge wins. This also lets bayt() add its title merges again on a second call
    // without doubling them.
    if (std::none_of(birlesimler_.begin(), birlesimler_.end(), [&](const Aralik &a) { return a.ortusur(yeni); }))
        birlesimler_.push_back(yeni);
}

// The title rows are only noted for merging, since the number of columns is not known before the
// data is in. The first line is also kept for the footer, and one empty row is left below the
// block.
void Tablo::ust(const QString &birinci, const QString &ikinci, const QString &ucuncu)
{
    baslik = birinci;
    yaz(0, birinci, stil(s(14, true, true, false)));
    birlesikSatirlar.push_back(satirNo);
    satirYukseklikleri[satirNo++] = 20;
    yaz(0, ikinci, stil(s(12, true, true, false)));
    birlesikSatirlar.push_back(satirNo);
    satirYukseklikleri[satirNo++] = 18;
    if (!ucuncu.isEmpty()) {
        yaz(0, ucuncu, stil(s(10, false, true, false)));
        birlesikSatirlar.push_back(satirNo++);
    }
    ++satirNo;
}

void Tablo::genislikler(const std::vector<double> &g)
{
    sutunGenislikleri = g;
}

void Tablo::basliklar(const std::vector<std::optional<QString>> &b, bool tekrar)
{
    Stil st = secenekler_.liste ? s(10, true) : s(9, true, true);
    st.sar = true;
    st.zemin = baslikZemini;
    bool yuksek = false;
    for (size_t i = 0; i < b.size(); ++i) {
        // An entry without a value leaves its cell unwritten but still uses up its column, so the
        // later headings stay in place.
        if (!b[i])
            continue;
        yaz(int(i), *b[i], stil(st));
        // A heading with a line break or more than 10 characters is expected to wrap, and makes
        // the whole row 28 points high instead of 18.
        yuksek = yuksek || b[i]->contains(QLatin1Char('\n')) || b[i]->size() > 10;
    }
    if (tekrar)
        tekrarSatirlari = {satirNo, satirNo};
    satirYukseklikleri[satirNo++] = yuksek ? 28 : 18;
    // Zebra striping starts anew under each heading, so the first data row is always unshaded.
    veriSatiri = 0;
}

// Builds a heading of two rows. With two leading columns and a group of three, the leading ones
// are merged downwards in columns 0 and 1, the group's name spans columns 2 to 4 in the upper row,
// and its three sub-headings stand below it.
void Tablo::grupluBasliklar(const QStringList &bastakiler, const std::vector<std::pair<QString, QStringList>> &gruplar,
                            const QStringList &sondakiler)
{
    Stil st = s(9, true, true);
    st.sar = true;
    st.zemin = baslikZemini;
    const Stil *bs = stil(st);
    const int r0 = satirNo;
    const int r1 = r0 + 1;
    int c = 0;
    const auto tek = [&](const QString &metin) {
        yaz(c, metin, bs, r0);
        // The lower cell gets the style without a value, so the pair's text comes from the upper
        // cell when bayt() merges them.
        yaz(c, Deger(), bs, r1);
        birlestir(r0, c, r1, c);
        ++c;
    };
    for (const QString &b : bastakiler)
        tek(b);
    for (const auto &[grup, altlar] : gruplar) {
        for (int k = 0; k < altlar.size(); ++k) {
            yaz(c + k, k == 0 ? Deger(grup) : Deger(), bs, r0);
            yaz(c + k, altlar[k], bs, r1);
        }
        // A group with one sub-heading is not merged, because the library refuses a merge of a
        // single cell and bayt() would throw.
        if (altlar.size() > 1)
            birlestir(r0, c, r0, c + int(altlar.size()) - 1);
        c += int(altlar.size());
    }
    for (const QString &b : sondakiler)
        tek(b);
    // Both rows are repeated on each printed page. There is one repeated range per sheet, so a
    // later heading replaces this one.
    tekrarSatirlari = {r0, r1};
    satirYukseklikleri[r0] = 16;
    satirYukseklikleri[r1] = 16;
    satirNo += 2;
    veriSatiri = 0;
}

void Tablo::satir(const std::vector<Deger> &degerler, const std::set<int> &kalinSutunlar, const std::set<int> &sarili,
                  bool toplam)
{
    // The second, fourth and further even data rows are shaded. A total row is never shaded and
    // does not advance the count.
    const std::optional<QColor> zemin = (!toplam && veriSatiri % 2 == 1) ? std::optional(zebra) : std::nullopt;
    for (size_t i = 0; i < degerler.size(); ++i) {
        const Deger &v = degerler[i];
        const QString metin = v.metin();
        // Only a text that is exactly "Y" or "İ" is coloured and set in bold; a longer text that
        // contains the letter is left alone.
        const bool y = !v.sayiMi() && metin == QLatin1String("Y");
        const bool izinli = !v.sayiMi() && metin == QStringLiteral("İ");
        Stil st = s(9, toplam || kalinSutunlar.count(int(i)) || y || izinli);
        // Numbers and texts of one or two characters are centred, longer texts are left aligned.
        st.orta = v.sayiMi() || (!v.bos() && metin.size() <= 2);
        if (y)
            st.yazi = kirmizi;
        else if (izinli)
            st.yazi = turuncu;
        st.sar = sarili.count(int(i)) && !v.sayiMi() && !v.bos();
        st.zemin = zemin;
        yaz(int(i), v, stil(st));
        if (st.sar) {
            // A column without a set width counts as 10 wide. The width is copied here, so a later
            // call of genislikler() does not change the height estimate of this row.
            const double g = i < sutunGenislikleri.size() ? sutunGenislikleri[i] : 10;
            sariliHucreler.push_back({satirNo, g, metin});
        }
    }
    if (!toplam)
        ++veriSatiri;
    ++satirNo;
}

void Tablo::notSatiri(const QString &metin)
{
    Stil st = s(8, false, false, false);
    st.yazi = notRengi;
    yaz(0, metin, stil(st));
    birlesikSatirlar.push_back(satirNo++);
}

// Returns the index of the row it skips, so that the caller can still write into it through the
// target row of yaz().
int Tablo::bosSatir()
{
    return satirNo++;
}

// Takes four rows from the current one: an empty row, the labels, the names, and an empty framed
// row. The boxes stand side by side from column a on, each as wide as its genislik.
void Tablo::nobetciKutulari(int a, const std::vector<NobetciKutusu> &kutular)
{
    if (kutular.empty())
        return;
    const int b = satirNo;
    // The caption needs free columns to the left of the boxes; when they start at column 0 it is
    // left out.
    if (a > 0) {
        Stil st = s(9, true, false, false);
        st.sag = true;
        yaz(0, QStringLiteral("Nöbetçi öğretmen"), stil(st), b + 2);
        if (a > 1)
            birlestir(b + 2, 0, b + 2, a - 1);
    }
    Stil etiket = s(8, true, true);
    etiket.sar = true;
    Stil adlar = s(8, false, true);
    adlar.sar = true;
    const Stil *bos = stil(s(8));
    int c = a;
    bool ikiSatirEtiket = false;
    qsizetype enCokAd = 1;
    for (const auto &k : kutular) {
        // Each column of a box gets the style, but only the first one the text, since merging
        // keeps a single value. The single space makes an empty box count as filled for bos().
        for (int i = 0; i < k.genislik; ++i) {
            yaz(c + i, i == 0 ? Deger(k.etiket) : Deger(), stil(etiket), b + 1);
            yaz(c + i, i == 0 ? Deger(k.adlar.isEmpty() ? QStringLiteral(" ") : k.adlar.join(QLatin1Char('\n')))
                              : Deger(),
                stil(adlar), b + 2);
            yaz(c + i, i == 0 ? Deger(QStringLiteral(" ")) : Deger(), bos, b + 3);
        }
        if (k.genislik > 1) {
            for (int r = b + 1; r <= b + 3; ++r)
                birlestir(r, c, r, c + k.genislik - 1);
        }
        ikiSatirEtiket = ikiSatirEtiket || k.etiket.contains(QLatin1Char('\n'));
        enCokAd = std::max(enCokAd, k.adlar.size());
        c += k.genislik;
    }
    satirYukseklikleri[b + 1] = ikiSatirEtiket ? 24 : 14;
    // The row is sized for the box with the most names, at 13 points a name: three names give 13 *
    // 3 + 4 = 43. Without names it still has room for one line.
    satirYukseklikleri[b + 2] = 13.0 * double(enCokAd) + 4;
    satirYukseklikleri[b + 3] = 22;
    satirNo = b + 4;
}

// Puts two signature blocks side by side, two rows below the current one. The date is read from
// bugun here, so a different day has to be set before this call.
void Tablo::imza(const Imza &imza)
{
    satirNo += 2;
    const int n = sutunSayisi;
    const int w = n < 6 ? 2 : (n < 8 ? 3 : 4);
    // The right block ends at the last column when there is room: 10 columns give w = 4 and a
    // start at 6, covering 6 to 9. A narrow table of 3 gives w = 2 and a start at 2, not 1, so the
    // blocks never overlap and the right one reaches past the table.
    const int sag = std::clamp(n - w, w, 1000);
    const struct
    {
        QString sol;
        QString sag;
        bool kalin;
        double boy;
        double yukseklik; // none when negative
    } satirlar[] = {
        {QString(), QStringLiteral("UYGUNDUR"), true, 10, -1},
        {QString(), excel_raporlari::tamTarih(bugun), false, 9, -1},
        {QString(), QString(), false, 9, 26}, // room for the signatures
        {imza.yardimciAdi.isEmpty() ? noktalar : imza.yardimciAdi,
         imza.mudurAdi.isEmpty() ? noktalar : imza.mudurAdi, true, 9, -1},
        {QStringLiteral("Müdür Yardımcısı"), imza.mudurUnvani, false, 9, -1},
    };
    for (const auto &sr : satirlar) {
        yaz(0, sr.sol, stil(s(9, sr.kalin, true, false)));
        yaz(sag, sr.sag, stil(s(sr.boy, sr.kalin, true, false)));
        birlestir(satirNo, 0, satirNo, w - 1);
        birlestir(satirNo, sag, satirNo, sag + w - 1);
        if (sr.yukseklik >= 0)
            satirYukseklikleri[satirNo] = sr.yukseklik;
        ++satirNo;
    }
}

QByteArray Tablo::bayt()
{
    for (int r : birlesikSatirlar) {
        // A table of one column needs no merge, and the library would reject a range of one cell.
        if (sutunSayisi > 1)
            birlestir(r, 0, r, sutunSayisi - 1);
    }
    std::map<int, int> satirSatirlari;
    for (const auto &sh : sariliHucreler) {
        // Estimates the lines a wrapped text needs, with one character less than the column width
        // and at least 4. At width 18 a text of 40 characters fits 17 to a line and needs (40 +
        // 16) / 17 = 3 lines. Parts between line breaks are counted separately, and an empty part
        // takes one line.
        const int karakter = std::clamp(int(std::floor(sh.genislik - 1)), 4, 200);
        int toplam = 0;
        for (const QString &parca : sh.metin.split(QLatin1Char('\n')))
            toplam += std::clamp(int((parca.size() + karakter - 1) / karakter), 1, 50);
        satirSatirlari[sh.satir] = std::max(satirSatirlari[sh.satir], toplam);
    }
    for (const auto &[r, n] : satirSatirlari) {
        // The cell with the most lines decides: 3 lines give 13 * 3 + 2 = 41 points. Rows with a
        // single line keep the height they had.
        if (n > 1)
            satirYukseklikleri[r] = 13.0 * n + 2;
    }

    // Declared before the workbook, so it is destroyed after it: a workbook closed by an exception
    // still finds its folder, which is then removed with its contents.
    QTemporaryDir dizin;
    if (!dizin.isValid())
        throw std::runtime_error("Geçici klasör açılamadı.");
    const QByteArray yol = QFile::encodeName(dizin.filePath(QStringLiteral("tablo.xlsx")));
    Kitap kitap;
    kitap.k = workbook_new(yol.constData());
    if (!kitap.k)
        throw std::runtime_error("Excel dosyası oluşturulamadı.");

    // Sheet names may not hold []:*?/\ nor start or end with an apostrophe,
    // and have at most 31 characters.
    QString ad = sayfaAdi_;
    static const QRegularExpression yasak(QStringLiteral("[\\[\\]:*?/\\\\]"));
    ad.replace(yasak, QStringLiteral("-"));
    // The cut comes before the apostrophe checks, because it can itself leave an apostrophe at the
    // end.
    ad = ad.left(31);
    if (ad.startsWith(QLatin1Char('\'')))
        ad[0] = QLatin1Char('-');
    if (ad.endsWith(QLatin1Char('\'')))
        ad[ad.size() - 1] = QLatin1Char('-');
    if (ad.isEmpty())
        ad = QStringLiteral("Sayfa1");
    lxw_worksheet *sayfa = workbook_add_worksheet(kitap.k, ad.toUtf8().constData());
    if (!sayfa)
        throw std::runtime_error("Excel sayfası oluşturulamadı.");

    // Equal styles share one pointer, so each distinct style becomes one format in the workbook,
    // however many cells use it. The workbook owns the formats.
    std::map<const Stil *, lxw_format *> bicimler;
    const auto bicim = [&](const Stil *st) -> lxw_format * {
        if (!st)
            return nullptr;
        auto it = bicimler.find(st);
        if (it != bicimler.end())
            return it->second;
        lxw_format *f = workbook_add_format(kitap.k);
        if (st->kalin)
            format_set_bold(f);
        format_set_font_size(f, st->boy);
        if (st->yazi)
            format_set_font_color(f, lxwRenk(*st->yazi));
        if (st->zemin) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxwRenk(*st->zemin));
        }
        // Centring takes precedence over right alignment when both are set. The vertical alignment
        // in the next call is a separate property and does not undo this one.
        format_set_align(f, st->orta ? LXW_ALIGN_CENTER : (st->sag ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT));
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (st->sar)
            format_set_text_wrap(f);
        if (st->cerceve) {
            format_set_border(f, LXW_BORDER_THIN);
            format_set_border_color(f, 0x000000);
        }
        bicimler[st] = f;
        return f;
    };
    const auto hucreYaz = [&](int r, int c, const Deger &d, lxw_format *f) {
        const auto &v = d.deger();
        lxw_error e = LXW_NO_ERROR;
        if (v.index() == 1)
            e = worksheet_write_number(sayfa, r, lxw_col_t(c), double(std::get<qint64>(v)), f);
        else if (v.index() == 2)
            e = worksheet_write_number(sayfa, r, lxw_col_t(c), std::get<double>(v), f);
        else if (d.bos())
            e = f ? worksheet_write_blank(sayfa, r, lxw_col_t(c), f) : LXW_NO_ERROR;
        else
            e = worksheet_write_string(sayfa, r, lxw_col_t(c), std::get<QString>(v).toUtf8().constData(), f);
        if (e != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(e));
    };

    // A merged range shows its first value in its top left cell; every cell
    // of it takes the top left cell's style, so its frame is whole.
    for (const Aralik &a : birlesimler_) {
        Deger ilk;
        // The map is ordered by row and then column, so the first filled cell found is the topmost
        // and, within its row, the leftmost.
        for (auto it = hucreler_.lower_bound({a.ilkSatir, 0}); it != hucreler_.end() && it->first.first <= a.sonSatir;
             ++it) {
            if (a.icerir(it->first.first, it->first.second) && !it->second.deger.bos()) {
                ilk = it->second.deger;
                break;
            }
        }
        auto sol = hucreler_.find({a.ilkSatir, a.ilkSutun});
        lxw_format *f = bicim(sol == hucreler_.end() ? nullptr : sol->second.stil);
        const QByteArray metin = ilk.sayiMi() ? QByteArray() : ilk.metin().toUtf8();
        const lxw_error e = worksheet_merge_range(sayfa, a.ilkSatir, lxw_col_t(a.ilkSutun), a.sonSatir,
                                                  lxw_col_t(a.sonSutun), metin.constData(), f);
        if (e != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(e));
        // The merge call accepts only text. A number is therefore merged with an empty text and
        // then written over the top left cell, where it stays a real number.
        if (ilk.sayiMi())
            hucreYaz(a.ilkSatir, a.ilkSutun, ilk, f);
    }
    for (const auto &[yer, hucre] : hucreler_) {
        // Cells inside a merged range are skipped, as the merge above has already written them and
        // a second write would replace its text.
        const bool birlesik = std::any_of(birlesimler_.begin(), birlesimler_.end(),
                                          [&](const Aralik &a) { return a.icerir(yer.first, yer.second); });
        if (!birlesik)
            hucreYaz(yer.first, yer.second, hucre.deger, bicim(hucre.stil));
    }
    for (size_t i = 0; i < sutunGenislikleri.size(); ++i) {
        // A negative width, like a negative height below, leaves the default in place.
        if (sutunGenislikleri[i] >= 0)
            worksheet_set_column(sayfa, lxw_col_t(i), lxw_col_t(i), sutunGenislikleri[i], nullptr);
    }
    for (const auto &[r, y] : satirYukseklikleri) {
        if (y >= 0)
            worksheet_set_row(sayfa, r, y, nullptr);
    }

    // Print setup: A4, narrow margins, centred, one page wide.
    worksheet_set_paper(sayfa, 9);
    if (secenekler_.yatay)
        worksheet_set_landscape(sayfa);
    else
        worksheet_set_portrait(sayfa);
    worksheet_set_margins(sayfa, 0.3, 0.3, 0.4, 0.5);
    sayfa->margin_header = 0.2;
    sayfa->margin_footer = 0.25;
    worksheet_center_horizontally(sayfa);
    // One page wide in any case; a height of 0 lets the sheet run over as many pages as it needs.
    worksheet_fit_to_pages(sayfa, 1, secenekler_.tekSayfa ? 1 : 0);
    // A plain list keeps its gridlines and gets no footer.
    if (!secenekler_.liste) {
        worksheet_gridlines(sayfa, LXW_HIDE_ALL_GRIDLINES);
        const QString sol = QStringLiteral("&L&8Rapor tarihi: ") + excel_raporlari::tamTarih(bugun);
        const QString sag = QStringLiteral("&R&8Sayfa &P / &N");
        // "&" starts a code in a footer: the school's own ones are doubled.
        QString okul = baslik;
        okul.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QString alt = sol + QStringLiteral("&C&8") + okul + sag;
        // Excel allows 255 characters in a footer. The length is measured in UTF-8 bytes, which is
        // never less than the number of characters, and only the title in the middle is shortened,
        // so the date and page number stay whole.
        while (alt.toUtf8().size() > 255 && !okul.isEmpty()) {
            okul.chop(1);
            if (okul.endsWith(QLatin1Char('&')) && !okul.endsWith(QStringLiteral("&&")))
                okul.chop(1);
            alt = sol + QStringLiteral("&C&8") + okul + sag;
        }
        const lxw_error e = worksheet_set_footer(sayfa, alt.toUtf8().constData());
        if (e != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(e));
    }
    if (tekrarSatirlari)
        worksheet_repeat_rows(sayfa, tekrarSatirlari->first, tekrarSatirlari->second);

    // The pointer is cleared before closing, so the destructor does not close the workbook a
    // second time if this call fails and throws. The file is complete only after the close, so
    // reading has to follow it.
    lxw_workbook *k = kitap.k;
    kitap.k = nullptr;
    if (const lxw_error e = workbook_close(k); e != LXW_NO_ERROR)
        throw std::runtime_error(lxw_strerror(e));
    QFile f(QFile::decodeName(yol));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Excel dosyası okunamadı.");
    // The whole file is in memory before the temporary folder is removed at the end of the method.
    return f.readAll();
}
