/*
 * Turns the bytes of an aSc Timetables XML export into a school with its lesson assignments and
 * the places of their cards. The bytes are first decoded to text, the text is read into a small
 * tree of attribute lists, and a reader object then builds the result from that tree step by step.
 * The steps run in a fixed order, because each looks up ids that earlier ones stored. What can be
 * left out is dropped, in several cases with a note in the result; what makes the file unusable
 * ends the import with a BicimHatasi carrying a message for the user.
 */
#include "ders_motoru/src/asc_iceri.h"

#include "ders_motoru/src/hatalar.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>

namespace asc_iceri {

namespace {

// The limits of a timetable document: what lies beyond them could be stored
// but never opened again, so it is dropped with a note or refused here.
constexpr qint64 kEnSonSaat = 14;
// Also the latest end a lesson may have: 1440 itself, midnight, is accepted.
constexpr qint64 kGunDakika = 1440;
// In UTF-16 units. Names and short names beyond it are cut, ids beyond it are refused, since a cut
// id would no longer match its references.
constexpr qint64 kMetinSiniri = 120;
// Cards of one assignment, counted after lesson rows are merged. With 14 periods for the longest
// card it also bounds periodsperweek: 100 × 14 = 1400.
constexpr qint64 kKartSiniri = 100;
constexpr qint64 kYerlesimSiniri = 30000;
// Nothing in an export nests deeper than three levels; a hostile file must
// not make the reader walk an endless tag stack.
constexpr int kEnDerinDuzey = 64;
// Far more items of one kind than any school has; repeated elements end here
// with a message rather than filling memory.
constexpr qsizetype kOgeSiniri = 100000;

// The order is the week's: a day's index here is its position in a card's "days" string, and the
// number of names is the longest such string accepted.
const QStringList &gunAdlari()
{
    static const QStringList adlar{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                                   QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                                   QStringLiteral("Paz")};
    return adlar;
}

// Being noreturn, it lets callers use a value right after the check that would have refused it, as
// gerekli does with its optional.
[[noreturn]] void hata(const QString &mesaj)
{
    throw BicimHatasi(mesaj);
}

QString sayi(qint64 n)
{
    return QString::number(n);
}

// Called with two units: bytes in ascMetni, UTF-16 units in ascOku. A size equal to the limit
// still passes.
void boyutDenetle(qsizetype boyut)
{
    if (boyut > kEnBuyukDosya)
        hata(QStringLiteral("Dosya çok büyük: en çok ") + sayi(kEnBuyukDosya / (1024 * 1024))
             + QStringLiteral(" MB okunur."));
}

// A value from the file as it is shown inside a message: long ones are cut.
QString gosterim(const QString &deger)
{
    return deger.size() > 40 ? deger.left(40) + QStringLiteral("…") : deger;
}

// ---------------------------------------------------------------- encodings

std::optional<QString> utf8(QByteArrayView bayt)
{
    // Stateless: a sequence cut off at the end is an error, not a pending state.
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString metin = d.decode(bayt);
    // Decoding does not stop at a bad sequence but puts a replacement character there, so the
    // error flag has to be asked after the whole input went through.
    if (d.hasError())
        return std::nullopt;
    return metin;
}

// Joins byte pairs without looking at surrogates, which pass through as they stand. The size is
// halved rounding down, so a lone last byte is not read.
QString utf16(QByteArrayView bayt, bool buyukSonlu)
{
    const qsizetype n = bayt.size() / 2;
    QString metin(n, Qt::Uninitialized);
    QChar *hedef = metin.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto a = uchar(bayt[2 * i]);
        const auto b = uchar(bayt[2 * i + 1]);
        // The bytes 0x31 0x01 read as little-endian give 0x01 << 8 | 0x31 = 0x0131, the letter ı.
        hedef[i] = QChar(buyukSonlu ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
    }
    return metin;
}

QString cp1254(QByteArrayView bayt)
{
    // The code page from ICU, one byte at a time. ICU passes the bytes that the
    // code page leaves undefined through as C1 control characters; they are
    // U+FFFD here, as Windows reads them.
    static const std::array<char16_t, 128> tablo = [] {
        // Throwing here leaves the static table uninitialised, so a later call tries to build it
        // again.
        if (!QStringDecoder("windows-1254").isValid())
            hata(QStringLiteral("Windows-1254 kod sayfası bu sistemde bulunamadı."));
        std::array<char16_t, 128> t{};
        for (int i = 0; i < 128; ++i) {
            const char c = char(0x80 + i);
            // A fresh decoder for each byte, so that an error at one byte cannot mark the next.
            QStringDecoder d("windows-1254", QStringDecoder::Flag::Stateless);
            const QString s = d.decode(QByteArrayView(&c, 1));
            t[size_t(i)] = s.size() == 1 && !d.hasError() ? s.front().unicode() : u'\uFFFD';
        }
        for (int tanimsiz : {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E})
            t[size_t(tanimsiz - 0x80)] = u'\uFFFD';
        return t;
    }();
    // One byte gives exactly one UTF-16 unit, so the result's size is known beforehand.
    QString metin(bayt.size(), Qt::Uninitialized);
    QChar *hedef = metin.data();
    for (qsizetype i = 0; i < bayt.size(); ++i) {
        const auto b = uchar(bayt[i]);
        // The table holds the upper half only; below 0x80 the byte is its own code. 0xFD, for
        // instance, is looked up at 0x7D and gives ı.
        hedef[i] = b < 0x80 ? QChar(b) : QChar(tablo[b - 0x80]);
    }
    return metin;
}

// ------------------------------------------------------------------ the tree

// One item of a container with the attributes that the import reads.
struct Oge
{
    // Element name and 1-based position among the items of its kind.
    const char *tur = "";
    // Used to point at the item in messages and to number items that have no name of their own.
    qsizetype sira = 0;
    // Holds just the attributes the element really had. The names point at the string literals of
    // kTurler, which live as long as the program.
    QList<std::pair<const char *, QString>> nitelikler{};

    // Tells a missing attribute (none) from one that is present but empty. Names are compared by
    // content, so callers may pass their own literals.
    std::optional<QString> deger(const char *ad) const
    {
        for (const auto &[n, d] : nitelikler)
            if (qstrcmp(n, ad) == 0)
                return d;
        return std::nullopt;
    }
};

// One kind of item the tree keeps: the container's element name, the item's element name and the
// attributes copied from it.
struct Tur
{
    const char *kap;
    const char *oge;
    // Kinds with fewer than seven attributes leave null pointers at the end, which agacOku has to
    // skip.
    std::array<const char *, 7> nitelikler;
};

// An attribute has to be listed here to reach the import: for an unlisted one deger gives none,
// and gerekli would refuse the item as lacking it.
constexpr std::array<Tur, 9> kTurler{{
    {"periods", "period", {"period", "starttime", "endtime"}},
    {"teachers", "teacher", {"id", "name", "short"}},
    {"buildings", "building", {"id", "name", "short"}},
    {"classrooms", "classroom", {"id", "name", "short", "buildingid"}},
    {"classes", "class", {"id", "name", "short", "classroomids"}},
    {"groups", "group", {"id", "classid", "name", "short", "entireclass", "divisiontag"}},
    {"subjects", "subject", {"id", "name", "short"}},
    {"lessons", "lesson", {"id", "subjectid", "teacherids", "groupids", "classroomids", "periodspercard",
                           "periodsperweek"}},
    {"cards", "card", {"lessonid", "days", "period", "classroomids"}},
}};

// The parts of an export that the import reads: for the first container of
// each kind below the root, its items.
struct AscAgaci
{
    // Filled in whatever the root is, so that ascOku can name a wrong one in its message.
    QString kok{};
    // Keyed by container name. A container without items still has an entry, and that entry marks
    // its kind as already taken.
    QHash<QString, QList<Oge>> kaplar{};
};

// Walks the tokens once and keeps a depth count: level 1 is the root, level 2 a container, level 3
// an item. Deeper elements and text are passed over.
AscAgaci agacOku(const QString &xml)
{
    QXmlStreamReader r(xml);
    AscAgaci agac;
    int duzey = 0;
    const Tur *tur = nullptr;
    // Null while the current container is not collected. It points into agac.kaplar, whose
    // insertions could move the lists; they happen only at level 2, where this pointer is set
    // anew.
    QList<Oge> *ogeler = nullptr;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities declared there could expand without end or name outside files.
            hata(QStringLiteral("Dosya bir DTD içeriyor; güvenlik nedeniyle okunmadı."));
        case QXmlStreamReader::StartElement:
            if (++duzey > kEnDerinDuzey)
                hata(QStringLiteral("XML öğeleri çok derin iç içe: en çok ") + sayi(kEnDerinDuzey)
                     + QStringLiteral(" düzey okunur."));
            if (duzey == 1) {
                agac.kok = r.name().toString();
            } else if (duzey == 2) {
                tur = nullptr;
                ogeler = nullptr;
                // Under another root nothing is collected, but the reading goes on to the end, so
                // a broken file is reported as broken before ascOku objects to its root.
                if (agac.kok != QLatin1String("timetable"))
                    break;
                for (const Tur &t : kTurler) {
                    // Looked up before the operator[] below creates the entry. For a repeated
                    // container ogeler stays null and its items are passed over.
                    if (r.name() == QLatin1String(t.kap) && !agac.kaplar.contains(QLatin1String(t.kap))) {
                        tur = &t;
                        ogeler = &agac.kaplar[QLatin1String(t.kap)];
                    }
                }
            } else if (duzey == 3 && ogeler && r.name() == QLatin1String(tur->oge)) {
                if (ogeler->size() >= kOgeSiniri)
                    hata(QStringLiteral("aSc dosyasında çok fazla ") + QLatin1String(tur->oge)
                         + QStringLiteral(" öğesi var: en çok ") + sayi(kOgeSiniri) + QStringLiteral(" okunur."));
                // The position is taken before the append, so the first item is number 1. Elements
                // of other names inside the container do not count.
                Oge o{tur->oge, ogeler->size() + 1};
                const QXmlStreamAttributes nitelikler = r.attributes();
                for (const char *ad : tur->nitelikler) {
                    // The null test skips unused slots of the kind. Asking hasAttribute first
                    // keeps an absent attribute from turning into an empty one.
                    if (ad && nitelikler.hasAttribute(QLatin1String(ad)))
                        o.nitelikler.append({ad, nitelikler.value(QLatin1String(ad)).toString()});
                }
                ogeler->append(std::move(o));
            }
            break;
        case QXmlStreamReader::EndElement:
            // Back at level 1 a container has just closed. The end of an item comes back to level
            // 2 and leaves the list open for the next one.
            if (--duzey == 1)
                ogeler = nullptr;
            break;
        // An error token lands here too: atEnd() is then true, the loop ends and the check below
        // reports it.
        default:
            break;
        }
    }
    // The reader's own error text is English; the user gets where the file
    // breaks and whether it was cut short.
    if (r.hasError())
        hata(QStringLiteral("XML okunamadı (satır ") + sayi(r.lineNumber()) + QStringLiteral(", sütun ")
             + sayi(r.columnNumber()) + QStringLiteral("): ")
             + (r.error() == QXmlStreamReader::PrematureEndOfDocumentError ? QStringLiteral("dosya yarıda bitiyor.")
                                                                          : QStringLiteral("dosya bozuk.")));
    return agac;
}

// The items of the first container named kap whose element name is oge.
const QList<Oge> &satirlar(const AscAgaci &kok, const char *kap, const char *oge)
{
    // Gives the function something to refer to when there are no items. Otherwise the returned
    // reference points into the tree and is valid as long as the tree is.
    static const QList<Oge> bos;
    const auto it = kok.kaplar.constFind(QLatin1String(kap));
    // The items of one container come from a single row of kTurler, so the first one's kind stands
    // for the rest.
    if (it == kok.kaplar.cend() || it->isEmpty() || qstrcmp(it->front().tur, oge) != 0)
        return bos;
    return *it;
}

// ---------------------------------------------------------------- splitting

void bolAra(const QList<qint64> &uzunluklar, qint64 kalan, qsizetype bas, QList<qint64> &secim,
            std::optional<QList<qint64>> &enIyi)
{
    // A selection already as long as the best one cannot beat it. Equal counts are cut off too, so
    // the first one found stays, which with descending lengths is the one that begins with the
    // longer card.
    if (enIyi && secim.size() >= enIyi->size())
        return;
    if (kalan == 0) {
        enIyi = secim;
        return;
    }
    for (qsizetype i = bas; i < uzunluklar.size(); ++i) {
        const qint64 u = uzunluklar[i];
        // Among equal lengths only the first is tried at this position, as the others would repeat
        // the same search. This needs equal lengths to stand next to each other.
        if (u > kalan || (i > bas && u == uzunluklar[i - 1]))
            continue;
        secim.append(u);
        // Going on from i + 1 uses each card at most once. With 3, 2, 2, 1 and a run of 4 the
        // search finds 3 + 1 first; 2 + 2 needs as many cards and is cut off.
        bolAra(uzunluklar, kalan - u, i + 1, secim, enIyi);
        secim.removeLast();
    }
}

// The fewest card lengths that fill a run, longer lengths first; none when no
// selection sums to the run exactly.
std::optional<QList<qint64>> bol(qint64 uzunluk, const QList<qint64> &kalanKartlar)
{
    QList<qint64> sirali = kalanKartlar;
    // Descending order is what bolAra relies on, both to skip equal lengths and to prefer long
    // cards. Taking the longest that fits would not be enough: for a run of 4 from 3, 2, 2 it
    // would stop at 3, while the search goes back and finds 2 + 2.
    std::sort(sirali.begin(), sirali.end(), std::greater<>());
    QList<qint64> secim;
    std::optional<QList<qint64>> enIyi;
    bolAra(sirali, uzunluk, 0, secim, enIyi);
    return enIyi;
}

// ------------------------------------------------------------------ reading

// One merge key of lesson rows: the assignment it becomes.
struct DersAnahtari
{
    // The id of the first lesson row with this key; rows merged later keep their own ids in
    // m_satirAnahtari only.
    QString atamaId{};
    QString ders{};
    QStringList ogretmenler{};
    QStringList gruplar{};
    // Card lengths in periods, gathered from each merged row and put in descending order by
    // atamalariKur.
    QList<qint64> kartlar{};
    QStringList derslikler{};
};

// The cards recorded for one assignment.
struct AtamaKartlari
{
    QString atama{};
    // The days in the order their first card appears, each once. The hash below has no dependable
    // order, so the days are walked through this list.
    QList<qint64> gunler{};
    // Day to period to rooms. The inner map keeps the periods ascending, which yerlesimleriKur
    // needs to find runs.
    QHash<qint64, QMap<qint64, QStringList>> saatler{};
};

// Holds the result being filled and the tables that link lesson rows, assignments and cards
// between the steps. An object serves one import: oku moves the result out at the end.
class AscOkuyucu
{
public:
    AscIceAktarimi oku(const AscAgaci &agac);

private:
    static QString yeri(const Oge &o)
    {
        return QStringLiteral("aSc dosyası, ") + sayi(o.sira) + QStringLiteral(". ") + QLatin1String(o.tur)
            + QStringLiteral(" öğesi");
    }
    static QString gerekli(const Oge &o, const char *ad);
    static qint64 tamsayi(const Oge &o, const char *ad);
    static qint64 saatDakika(const Oge &o, const char *ad);
    static QString kimlik(const Oge &o);
    QString metin(QString s);
    QString ad(const Oge &o, const QString &varsayilan);
    // Empty when the attribute is missing. It goes through metin, so a cut short name counts in
    // the shortening note as well.
    QString kisa(const Oge &o) { return metin(o.deger("short").value_or(QString()).trimmed()); }
    template<typename V>
    static void sinirla(const SiraliHarita<QString, V> &harita, qint64 sinir, const char *tur);
    template<typename V, typename Yap>
    void ogeleriOku(const AscAgaci &agac, const char *kap, const char *oge, SiraliHarita<QString, V> &harita,
                    qint64 sinir, const char *tur, Yap yap);
    template<typename V>
    static QStringList bilinenler(const std::optional<QString> &liste, const SiraliHarita<QString, V> &harita);

    void zilOku(const AscAgaci &agac);
    void ogretmenleriOku(const AscAgaci &agac);
    void binalariOku(const AscAgaci &agac);
    void derslikleriOku(const AscAgaci &agac);
    void subeleriOku(const AscAgaci &agac);
    void gruplariOku(const AscAgaci &agac);
    void dersleriOku(const AscAgaci &agac);
    void dersSatirlariniOku(const AscAgaci &agac);
    void atamalariKur();
    void kartlariOku(const AscAgaci &agac);
    void yerlesimleriKur();

    AscIceAktarimi m_sonuc;
    // Texts cut by metin. oku reports the number after the subjects, the last step that calls
    // metin.
    qsizetype m_kisaltilan = 0;
    // Only appended to, so the positions kept in m_satirAnahtari stay right.
    QList<DersAnahtari> m_anahtarlar;
    // Lesson row id to merge key position.
    QHash<QString, qsizetype> m_satirAnahtari;
    // Assignments left out because their weekly periods come to nothing.
    QSet<QString> m_kartsizlar;
    QList<AtamaKartlari> m_kartlar;
};

// Refuses a missing attribute only; one that is present but empty is handed on, and the caller has
// to judge it.
QString AscOkuyucu::gerekli(const Oge &o, const char *ad)
{
    const std::optional<QString> d = o.deger(ad);
    if (!d)
        hata(yeri(o) + QStringLiteral(": \"") + QLatin1String(ad) + QStringLiteral("\" niteliği eksik."));
    return *d;
}

// There is no fallback value: text such as "2.5" and numbers too large for 64 bits both end the
// import with a message naming the item.
qint64 AscOkuyucu::tamsayi(const Oge &o, const char *ad)
{
    const QString d = gerekli(o, ad);
    bool tamam = false;
    const qint64 n = d.toLongLong(&tamam, 10);
    if (!tamam)
        hata(yeri(o) + QStringLiteral(": \"") + QLatin1String(ad) + QStringLiteral("\" bir tam sayı olmalı (")
             + gosterim(d) + QStringLiteral(")."));
    return n;
}

// Checks the form only; whether the time lies within the day is for zilOku to decide.
qint64 AscOkuyucu::saatDakika(const Oge &o, const char *ad)
{
    const QString d = gerekli(o, ad);
    const std::optional<qint64> n = dakika(d);
    if (!n)
        hata(yeri(o) + QStringLiteral(": \"") + QLatin1String(ad) + QStringLiteral("\" saat olarak okunamadı (")
             + gosterim(d) + QStringLiteral(")."));
    return *n;
}

QString AscOkuyucu::kimlik(const Oge &o)
{
    const QString id = gerekli(o, "id");
    const QString kirpilmis = id.trimmed();
    if (kirpilmis.isEmpty())
        hata(yeri(o) + QStringLiteral(": \"id\" boş."));
    if (kirpilmis.size() > kMetinSiniri)
        hata(yeri(o) + QStringLiteral(": \"id\" en çok ") + sayi(kMetinSiniri) + QStringLiteral(" karakter olabilir."));
    // Trimming serves the checks above only. The id is kept as written, since bilinenler and the
    // lookups by classid, buildingid and lessonid compare the text unchanged.
    return id;
}

QString AscOkuyucu::metin(QString s)
{
    if (s.size() <= kMetinSiniri)
        return s;
    ++m_kisaltilan;
    qsizetype n = kMetinSiniri;
    // If the cut would fall inside a surrogate pair, the half left over goes too: 119 units are
    // kept instead of 120.
    if (s[n - 1].isHighSurrogate())
        --n;
    // Trimmed again because the cut may leave a blank at the end.
    return s.left(n).trimmed();
}

// Takes the name, then the short name, then the given default. A blank name counts as missing.
QString AscOkuyucu::ad(const Oge &o, const QString &varsayilan)
{
    QString s = o.deger("name").value_or(QString()).trimmed();
    if (s.isEmpty())
        s = o.deger("short").value_or(QString()).trimmed();
    return s.isEmpty() ? varsayilan : metin(s);
}

template<typename V>
void AscOkuyucu::sinirla(const SiraliHarita<QString, V> &harita, qint64 sinir, const char *tur)
{
    // Called after each insertion, so the import stops at the first entry over the limit rather
    // than after reading them all.
    if (harita.size() > sinir)
        hata(QStringLiteral("aSc dosyasında en çok ") + sayi(sinir) + QLatin1Char(' ') + QString::fromUtf8(tur)
             + QStringLiteral(" olabilir."));
}

template<typename V>
QStringList AscOkuyucu::bilinenler(const std::optional<QString> &liste, const SiraliHarita<QString, V> &harita)
{
    // Turns a comma-separated reference list into ids that exist in harita, in the list's order
    // and each once: "A,X,B,A" with A and B known gives A, B. Unknown ids vanish without a note,
    // so harita has to be filled before this is called.
    QStringList sonuc;
    for (const QString &id : idler(liste.value_or(QString())))
        if (harita.contains(id) && !sonuc.contains(id))
            sonuc.append(id);
    return sonuc;
}

void AscOkuyucu::zilOku(const AscAgaci &agac)
{
    QList<DersSaati> satirlar;
    qsizetype disarida = 0;
    for (const Oge &o : asc_iceri::satirlar(agac, "periods", "period")) {
        // The three values are read before the range check, so an unreadable time ends the import
        // even in a row that would be left out.
        const qint64 sira = tamsayi(o, "period");
        const qint64 bas = saatDakika(o, "starttime");
        const qint64 bit = saatDakika(o, "endtime");
        if (sira < 1 || sira > kEnSonSaat) {
            ++disarida;
            continue;
        }
        // The start may be 0 and the end 1440, but a lesson has to last at least a minute.
        if (bas < 0 || bas > kGunDakika || bit <= bas || bit > kGunDakika)
            hata(yeri(o) + QStringLiteral(": ") + sayi(sira) + QStringLiteral(". ders saatinin başlangıcı ve bitişi ")
                 + QStringLiteral("gün içinde, bitiş başlangıçtan sonra olmalı (") + gosterim(*o.deger("starttime"))
                 + QStringLiteral(" - ") + gosterim(*o.deger("endtime")) + QStringLiteral(")."));
        satirlar.append(DersSaati{sira, bas, bit});
    }
    if (disarida > 0)
        m_sonuc.notlar.append(QStringLiteral("Ders sırası 1 ile 14 arasında olmayan ") + sayi(disarida)
                              + QStringLiteral(" ders saati alınmadı."));
    if (satirlar.isEmpty())
        hata(QStringLiteral("aSc dosyasında okunabilir ders saati (period) yok."));
    // The file's order is not relied on. Rows with the same number keep their order among
    // themselves.
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
    // The whole school gets one bell set; subeleriOku gives each class the same key, "okul".
    m_sonuc.okul.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
}

template<typename V, typename Yap>
void AscOkuyucu::ogeleriOku(const AscAgaci &agac, const char *kap, const char *oge, SiraliHarita<QString, V> &harita,
                            qint64 sinir, const char *tur, Yap yap)
{
    for (const Oge &o : satirlar(agac, kap, oge)) {
        // yap builds the value or gives none to leave the item out; the value's own id becomes its
        // key.
        const std::optional<V> deger = yap(o);
        if (!deger)
            continue;
        harita.koy(deger->id, *deger);
        sinirla(harita, sinir, tur);
    }
}

void AscOkuyucu::ogretmenleriOku(const AscAgaci &agac)
{
    ogeleriOku(agac, "teachers", "teacher", m_sonuc.okul.ogretmenler, 500, "öğretmen", [&](const Oge &o) {
        // A teacher with neither name nor short name is called by position: the third one becomes
        // "Öğretmen 3".
        return std::optional(Ogretmen{.id = kimlik(o), .ad = ad(o, QStringLiteral("Öğretmen ") + sayi(o.sira)),
                                      .kisa = kisa(o)});
    });
}

void AscOkuyucu::binalariOku(const AscAgaci &agac)
{
    ogeleriOku(agac, "buildings", "building", m_sonuc.okul.binalar, 100, "bina", [&](const Oge &o) {
        return std::optional(Bina{kimlik(o), ad(o, QStringLiteral("Bina ") + sayi(o.sira))});
    });
}

void AscOkuyucu::derslikleriOku(const AscAgaci &agac)
{
    ogeleriOku(agac, "classrooms", "classroom", m_sonuc.okul.derslikler, 1000, "derslik", [&](const Oge &o) {
        std::optional<QString> bina = o.deger("buildingid");
        // A reference to a building that was not read is dropped and the room kept, so the
        // buildings have to be read first.
        if (bina && !m_sonuc.okul.binalar.contains(*bina))
            bina.reset();
        return std::optional(Derslik{kimlik(o), ad(o, QStringLiteral("Derslik ") + sayi(o.sira)), bina});
    });
}

void AscOkuyucu::subeleriOku(const AscAgaci &agac)
{
    ogeleriOku(agac, "classes", "class", m_sonuc.okul.subeler, 300, "şube", [&](const Oge &o) {
        std::optional<Sube> s(std::in_place);
        s->id = kimlik(o);
        s->ad = ad(o, QStringLiteral("Şube ") + sayi(o.sira));
        s->zil = QStringLiteral("okul");
        s->anaDerslikler = bilinenler(o.deger("classroomids"), m_sonuc.okul.derslikler);
        return s;
    });
}

void AscOkuyucu::gruplariOku(const AscAgaci &agac)
{
    qsizetype bolumDisi = 0;
    ogeleriOku(agac, "groups", "group", m_sonuc.okul.gruplar, 3000, "grup", [&](const Oge &o) -> std::optional<Grup> {
        const std::optional<QString> sube = o.deger("classid");
        // A group without a known class is left out; lesson rows that name it then lose it in
        // bilinenler.
        if (!sube || !m_sonuc.okul.subeler.contains(*sube))
            return std::nullopt;
        // Only the exact text "1" marks a whole-class group; a missing attribute compares as
        // unequal.
        const bool butun = o.deger("entireclass") == QStringLiteral("1");
        Grup g{kimlik(o), *sube, ad(o, butun ? QStringLiteral("Bütün Sınıf") : QStringLiteral("Grup")), 0};
        if (!butun) {
            bool tamam = false;
            const qint64 etiket = o.deger("divisiontag").value_or(QString()).toLongLong(&tamam, 10);
            // Whole-class groups keep division 0 from above. For the others a missing or
            // non-numeric tag quietly becomes 1, while a number outside 0 to 50 becomes 1 and is
            // counted for the note.
            g.bolum = tamam ? etiket : 1;
            // A division number that a document cannot hold.
            if (g.bolum < 0 || g.bolum > 50) {
                g.bolum = 1;
                ++bolumDisi;
            }
        }
        return g;
    });
    if (bolumDisi > 0)
        m_sonuc.notlar.append(QStringLiteral("Bölüm numarası 0 ile 50 arasında olmayan ") + sayi(bolumDisi)
                              + QStringLiteral(" grup 1. bölüme alındı."));
}

void AscOkuyucu::dersleriOku(const AscAgaci &agac)
{
    ogeleriOku(agac, "subjects", "subject", m_sonuc.okul.dersler, 2000, "ders", [&](const Oge &o) {
        return std::optional(Ders{kimlik(o), ad(o, QStringLiteral("Ders ") + sayi(o.sira)), kisa(o)});
    });
}

void AscOkuyucu::dersSatirlariniOku(const AscAgaci &agac)
{
    // Rows with the same subject, groups and teachers become one assignment whose cards add up.
    // Rooms are not part of the key: rows differing only in them are merged and their rooms
    // joined.
    Okul &okul = m_sonuc.okul;
    QHash<QString, qsizetype> anahtarSirasi;
    qsizetype birlesen = 0;
    for (const Oge &o : satirlar(agac, "lessons", "lesson")) {
        const QString id = kimlik(o);
        QStringList ogretmenler = bilinenler(o.deger("teacherids"), okul.ogretmenler);
        QStringList gruplar = bilinenler(o.deger("groupids"), okul.gruplar);
        // Sorted so that the same people or groups listed in another order give the same merge
        // key.
        std::sort(ogretmenler.begin(), ogretmenler.end());
        std::sort(gruplar.begin(), gruplar.end());
        QString ders = o.deger("subjectid").value_or(QString()).trimmed();
        if (ders.isEmpty())
            ders = QStringLiteral("adsiz");
        if (!okul.dersler.contains(ders)) {
            // This id comes from a lesson row and has not passed through kimlik, so its length is
            // checked here before it becomes a subject.
            if (ders.size() > kMetinSiniri)
                hata(yeri(o) + QStringLiteral(": \"subjectid\" en çok ") + sayi(kMetinSiniri)
                     + QStringLiteral(" karakter olabilir."));
            okul.dersler.koy(ders, Ders{ders, QStringLiteral("Adsız ders"), QString()});
            sinirla(okul.dersler, 2000, "ders");
        }

        const QString anahtar = ders + QLatin1Char('|') + gruplar.join(QLatin1Char(',')) + QLatin1Char('|')
            + ogretmenler.join(QLatin1Char(','));
        auto it = anahtarSirasi.constFind(anahtar);
        if (it == anahtarSirasi.cend()) {
            // The size before the append is the position the new entry will have.
            it = anahtarSirasi.insert(anahtar, m_anahtarlar.size());
            m_anahtarlar.append(DersAnahtari{id, ders, ogretmenler, gruplar, {}, {}});
        } else {
            ++birlesen;
        }
        DersAnahtari &a = m_anahtarlar[*it];
        // Merged rows are entered as well, so a card naming any of them finds the shared
        // assignment.
        m_satirAnahtari.insert(id, *it);

        // A missing attribute means single periods; one that is present has to be a valid number.
        const qint64 kartUzunlugu = o.deger("periodspercard") ? tamsayi(o, "periodspercard") : 1;
        if (kartUzunlugu < 1 || kartUzunlugu > kEnSonSaat)
            hata(yeri(o) + QStringLiteral(": \"periodspercard\" 1 ile ") + sayi(kEnSonSaat)
                 + QStringLiteral(" arasında bir sayı olmalı (") + sayi(kartUzunlugu) + QStringLiteral(")."));
        qint64 haftalik = 0;
        if (const std::optional<QString> d = o.deger("periodsperweek")) {
            // Read as a fraction and rounded below, halves upwards: "2.5" counts as 3 periods.
            bool tamam = false;
            const double deger = d->toDouble(&tamam);
            if (!tamam || !std::isfinite(deger))
                hata(yeri(o) + QStringLiteral(": \"periodsperweek\" bir sayı olmalı (") + gosterim(*d)
                     + QStringLiteral(")."));
            // Checked before rounding and before any card is made.
            if (deger < 0 || deger > double(kKartSiniri * kEnSonSaat))
                hata(yeri(o) + QStringLiteral(": \"periodsperweek\" 0 ile ") + sayi(kKartSiniri * kEnSonSaat)
                     + QStringLiteral(" arasında bir sayı olmalı (") + gosterim(*d) + QStringLiteral(")."));
            haftalik = qint64(std::round(deger));
        }
        // Five weekly periods with cards of two give tam = 2 and artan = 1, so the cards are 2, 2
        // and 1.
        const qint64 tam = haftalik / kartUzunlugu;
        const qint64 artan = haftalik % kartUzunlugu;
        // Cards brought by rows merged earlier count too, so the limit holds for the assignment,
        // not for the single row.
        if (a.kartlar.size() + tam + (artan ? 1 : 0) > kKartSiniri)
            hata(yeri(o) + QStringLiteral(": bir ders atamasında en çok ") + sayi(kKartSiniri)
                 + QStringLiteral(" kart olabilir."));
        for (qint64 i = 0; i < tam; ++i)
            a.kartlar.append(kartUzunlugu);
        if (artan)
            a.kartlar.append(artan);

        for (const QString &oda : bilinenler(o.deger("classroomids"), okul.derslikler))
            if (!a.derslikler.contains(oda))
                a.derslikler.append(oda);
    }
    if (birlesen > 0)
        m_sonuc.notlar.append(sayi(birlesen)
                              + QStringLiteral(" ders satırı aynı dersin bölünmüş saati olarak bir atamada birleştirildi."));
}

void AscOkuyucu::atamalariKur()
{
    Okul &okul = m_sonuc.okul;
    for (DersAnahtari &a : m_anahtarlar) {
        // An assignment needs at least one card; one without is left out here
        // so that the timetable can be opened again.
        if (a.kartlar.isEmpty()) {
            // Remembered so that kartlariOku passes over this assignment's cards; yerlesimleriKur
            // looks assignments up without a check and would find nothing.
            m_kartsizlar.insert(a.atamaId);
            continue;
        }
        std::sort(a.kartlar.begin(), a.kartlar.end(), std::greater<>());
        // The subject is there without a test: dersSatirlariniOku added each one that the file did
        // not define.
        const Ders &ders = *okul.dersler.bul(a.ders);
        okul.atamalar.koy(a.atamaId, Atama{.id = a.atamaId, .ders = a.ders, .ad = ders.ad, .kisa = ders.kisa,
                                           .ogretmenler = a.ogretmenler, .gruplar = a.gruplar,
                                           .kartlar = a.kartlar, .derslikler = a.derslikler});
        sinirla(okul.atamalar, 6000, "ders ataması");
    }
    if (!m_kartsizlar.isEmpty())
        m_sonuc.notlar.append(QStringLiteral("Haftalık ders saati 0 olan ") + sayi(m_kartsizlar.size())
                              + QStringLiteral(" ders ataması alınmadı."));
}

void AscOkuyucu::kartlariOku(const AscAgaci &agac)
{
    const Okul &okul = m_sonuc.okul;
    const qint64 gunSayisi = okul.gunler.size();
    // Assignment id to its position in m_kartlar, which keeps the order in which first cards
    // appear.
    QHash<QString, qsizetype> konum;
    qsizetype gunDisi = 0, siraDisi = 0, kartsiz = 0;
    for (const Oge &o : satirlar(agac, "cards", "card")) {
        const auto satir = m_satirAnahtari.constFind(o.deger("lessonid").value_or(QString()));
        if (satir == m_satirAnahtari.cend()) {
            m_sonuc.notlar.append(QStringLiteral("Ders satırı bulunamayan kart atlandı."));
            continue;
        }
        const QString &atama = m_anahtarlar[*satir].atamaId;
        // The day is the position of the first "1": "00100" gives 2, the third day, and a string
        // without one gives -1, which is counted as outside the week.
        const qint64 gun = gerekli(o, "days").indexOf(QLatin1Char('1'));
        const qint64 saat = tamsayi(o, "period");
        if (gun < 0 || gun >= gunSayisi) {
            ++gunDisi;
            continue;
        }
        if (saat < 1 || saat > kEnSonSaat) {
            ++siraDisi;
            continue;
        }
        if (m_kartsizlar.contains(atama)) {
            ++kartsiz;
            continue;
        }
        auto k = konum.constFind(atama);
        if (k == konum.cend()) {
            k = konum.insert(atama, m_kartlar.size());
            m_kartlar.append(AtamaKartlari{atama, {}, {}});
        }
        AtamaKartlari &kayit = m_kartlar[*k];
        auto gunKaydi = kayit.saatler.find(gun);
        if (gunKaydi == kayit.saatler.end()) {
            // Added only when the day is new to this assignment, so that yerlesimleriKur walks its
            // periods once.
            kayit.gunler.append(gun);
            gunKaydi = kayit.saatler.insert(gun, {});
        }
        // A second card for the same assignment, day and period replaces the rooms of the first;
        // the period itself counts once.
        gunKaydi->insert(saat, bilinenler(o.deger("classroomids"), okul.derslikler));
    }
    if (gunDisi > 0)
        m_sonuc.notlar.append(QStringLiteral("Günü programın günleri içinde olmayan ") + sayi(gunDisi)
                              + QStringLiteral(" kart atlandı."));
    if (siraDisi > 0)
        m_sonuc.notlar.append(QStringLiteral("Ders sırası 1 ile 14 arasında olmayan ") + sayi(siraDisi)
                              + QStringLiteral(" kart atlandı."));
    if (kartsiz > 0)
        m_sonuc.notlar.append(QStringLiteral("Haftalık ders saati 0 olan derslerin ") + sayi(kartsiz)
                              + QStringLiteral(" kartı atlandı."));
}

void AscOkuyucu::yerlesimleriKur()
{
    // Consecutive periods of one assignment on one day. The file has one card per period, so
    // longer cards have to be put together again from these runs.
    struct Kosu
    {
        qint64 gun;
        qint64 bas;
        qint64 uzunluk;
    };
    qsizetype bolunemeyen = 0;
    for (const AtamaKartlari &kayit : m_kartlar) {
        const Atama &atama = *m_sonuc.okul.atamalar.bul(kayit.atama);
        // The card lengths not yet placed. The runs of an assignment share them, and each takes
        // out what it uses.
        QList<qint64> kalan = atama.kartlar;
        QList<Kosu> kosular;
        for (qint64 gun : kayit.gunler) {
            const QMap<qint64, QStringList> &saatler = kayit.saatler[gun];
            for (auto it = saatler.keyBegin(); it != saatler.keyEnd(); ++it) {
                // Relies on ascending periods: 1, 2, 3 and 5 on one day give a run from 1 of
                // length 3 and a run from 5 of length 1.
                if (!kosular.isEmpty() && kosular.back().gun == gun
                    && kosular.back().bas + kosular.back().uzunluk == *it)
                    ++kosular.back().uzunluk;
                else
                    kosular.append(Kosu{gun, *it, 1});
            }
        }
        // The longest runs choose their cards first; runs of equal length keep the order they were
        // found in.
        std::stable_sort(kosular.begin(), kosular.end(),
                         [](const Kosu &a, const Kosu &b) { return a.uzunluk > b.uzunluk; });
        for (const Kosu &k : kosular) {
            const QMap<qint64, QStringList> &saatler = kayit.saatler[k.gun];
            QStringList odalar;
            // Rooms are joined over the whole run, so its pieces all get the same list even if the
            // room changed between periods.
            for (qint64 s = k.bas; s < k.bas + k.uzunluk; ++s)
                for (const QString &oda : saatler[s])
                    if (!odalar.contains(oda))
                        odalar.append(oda);
            const bool kilitli = atama.gorev();
            const std::optional<QList<qint64>> parcalar = bol(k.uzunluk, kalan);
            // No remaining cards add up to the run: it is placed in one piece and takes nothing
            // from kalan, which stays whole for the runs after it.
            if (!parcalar) {
                m_sonuc.yerlesimler.append(Yerlesim{atama.id, k.gun, k.bas, k.uzunluk, odalar, kilitli});
                ++bolunemeyen;
                continue;
            }
            qint64 bas = k.bas;
            for (qint64 p : *parcalar) {
                // Removes one card of this length and leaves its equals. It is always found, as
                // bol chose from this very list.
                kalan.removeAt(kalan.indexOf(p));
                m_sonuc.yerlesimler.append(Yerlesim{atama.id, k.gun, bas, p, odalar, kilitli});
                // The pieces stand back to back: a run from period 3 of length 3 split into 2 and
                // 1 gives cards at 3 and at 5.
                bas += p;
            }
        }
    }
    if (m_sonuc.yerlesimler.size() > kYerlesimSiniri)
        hata(QStringLiteral("aSc dosyasından en çok ") + sayi(kYerlesimSiniri) + QStringLiteral(" kart yeri alınabilir."));
    if (bolunemeyen > 0)
        m_sonuc.notlar.append(sayi(bolunemeyen)
                              + QStringLiteral(" gün parçası kart uzunluklarına bölünemedi (olduğu gibi alındı)."));
}

AscIceAktarimi AscOkuyucu::oku(const AscAgaci &agac)
{
    Okul &okul = m_sonuc.okul;
    zilOku(agac);

    // Stands when the file has no cards, as the length of the week is read from them.
    qint64 gunSayisi = 5;
    const QList<Oge> &kartlar = satirlar(agac, "cards", "card");
    if (!kartlar.isEmpty()) {
        // The first card decides for the whole file: "10000" means five days. A later card whose
        // day lies beyond that is skipped with the count in kartlariOku.
        const QString gunler = gerekli(kartlar.front(), "days");
        if (gunler.isEmpty() || gunler.size() > gunAdlari().size())
            hata(yeri(kartlar.front()) + QStringLiteral(": \"days\" 1 ile ") + sayi(gunAdlari().size())
                 + QStringLiteral(" gün arasında olmalı (") + gosterim(gunler) + QStringLiteral(")."));
        gunSayisi = gunler.size();
    }
    okul.gunler = gunAdlari().first(gunSayisi);

    // Each step filters references against maps filled before it: buildings before rooms, rooms
    // before classes, classes before groups, and all of these with teachers and subjects before
    // the lesson rows.
    ogretmenleriOku(agac);
    binalariOku(agac);
    derslikleriOku(agac);
    subeleriOku(agac);
    gruplariOku(agac);
    dersleriOku(agac);
    if (m_kisaltilan > 0)
        m_sonuc.notlar.append(sayi(m_kisaltilan) + QStringLiteral(" ad ") + sayi(kMetinSiniri)
                              + QStringLiteral(" karaktere kısaltıldı."));
    dersSatirlariniOku(agac);
    atamalariKur();
    kartlariOku(agac);
    yerlesimleriKur();
    // A member is not moved on return by itself; without std::move the whole school would be
    // copied.
    return std::move(m_sonuc);
}

} // namespace

// Chooses the encoding in order of certainty: a byte order mark, then the XML declaration, then
// UTF-8 if the bytes are valid as such, and Windows-1254 as the last resort.
QString ascMetni(const QByteArray &bayt)
{
    boyutDenetle(bayt.size());
    const QByteArrayView b(bayt);
    if (b.startsWith("\xEF\xBB\xBF")) {
        std::optional<QString> metin = utf8(b.sliced(3));
        // The mark has promised UTF-8, so bad bytes are an error here and do not fall back to the
        // code page as they do at the end.
        if (!metin)
            hata(QStringLiteral("Dosya UTF-8 olarak okunamadı: geçersiz bayt dizisi var."));
        return *metin;
    }
    if (b.startsWith("\xFF\xFE"))
        return utf16(b.sliced(2), false);
    if (b.startsWith("\xFE\xFF"))
        return utf16(b.sliced(2), true);

    static const QRegularExpression beyanIfadesi(QStringLiteral(R"(encoding\s*=\s*["']([^"']+)["'])"));
    // The declaration is looked for in the first 200 bytes, read as Latin-1 because that maps any
    // byte. Without a match the capture is empty, no test below holds and the UTF-8 attempt
    // follows.
    const QString beyan =
        beyanIfadesi.match(QString::fromLatin1(b.first(std::min<qsizetype>(b.size(), 200)))).captured(1).toLower();
    if (beyan.contains(QLatin1String("1254")) || beyan.contains(QLatin1String("8859-9"))
        || beyan == QLatin1String("latin5"))
        return cp1254(b);
    // A declared windows-1252 is read as ISO-8859-1 too.
    if (beyan.contains(QLatin1String("1252")) || beyan.contains(QLatin1String("8859-1"))
        || beyan == QLatin1String("latin1"))
        return QString::fromLatin1(b);
    // Reached also by a file that declares UTF-8: if its bytes are not valid as such, it is read
    // as Windows-1254.
    std::optional<QString> metin = utf8(b);
    return metin ? *metin : cp1254(b);
}

// The text is limited here once more, as it need not have come through ascMetni. The root is
// checked after the reading, when the XML is known to be whole.
AscIceAktarimi ascOku(const QString &xml)
{
    boyutDenetle(xml.size());
    const AscAgaci agac = agacOku(xml);
    if (agac.kok != QLatin1String("timetable"))
        hata(QStringLiteral("aSc Timetables XML değil (kök: ") + agac.kok + QLatin1Char(')'));
    return AscOkuyucu().oku(agac);
}

QStringList idler(const QString &metin)
{
    // Empty parts fall away, "A,,B" gives A and B, but blanks around an id stay part of it.
    return metin.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Minutes since midnight: "08:30" gives 8 × 60 + 30 = 510, and "8" without minutes gives 480.
// Parts after the second are not read, and neither the hour nor the minutes are held to a range.
std::optional<qint64> dakika(const QString &metin)
{
    const QStringList parcalar = metin.trimmed().split(QLatin1Char(':'));
    bool tamam = false;
    // split gives at least one part even for empty text, so the first one exists; an empty one
    // fails as a number.
    const qint64 saat = parcalar[0].toLongLong(&tamam, 10);
    if (!tamam)
        return std::nullopt;
    qint64 dk = 0;
    if (parcalar.size() > 1) {
        dk = parcalar[1].toLongLong(&tamam, 10);
        if (!tamam)
            return std::nullopt;
    }
    qint64 sonuc = 0;
    // Hours too large to be counted in minutes give none, like any other unreadable time, and
    // saatDakika turns that into a message.
    if (qMulOverflow(saat, qint64(60), &sonuc) || qAddOverflow(sonuc, dk, &sonuc))
        return std::nullopt;
    return sonuc;
}

} // namespace asc_iceri
