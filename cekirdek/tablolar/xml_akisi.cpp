/*
 * Turns the bytes of a pull source into start and end tags, holding only a sliding window of the
 * part. The constructor settles the encoding through `kodCoz`; after that `ilerle` looks for the
 * next "<" with `bul` and lets `etiketOku` take the tag apart, check it against the stack of open
 * names and set `m_olay`. All of them share `m_tampon` and `m_konum`: `doldur` throws away what
 * lies before `m_konum`, so name and attributes of a tag hold only until the reader moves on.
 * `ogeMetni` runs the same loop but keeps the text between the tags.
 */
#include "cekirdek/tablolar/xml_akisi.h"

#include "cekirdek/tablolar/ham_satirlar.h"

#include <QStringDecoder>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr qsizetype parcaBoyu = 64 * 1024;
// "&#x10FFFF;" and the longest predefined name fit with room to spare.
constexpr qsizetype azamiVarlik = 12;

[[noreturn]] void cokBuyuk()
{
    throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
}

// The four characters XML counts as white space; a wider test such as `isspace` would let form
// feeds separate attributes.
bool bosluk(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Attributes hold a namespace declaration (checked on every start tag, so
// cheaply: most tags have no "x" at all).
bool xmlnsVar(QByteArrayView b)
{
    // A hit inside a value also answers true. That costs one extra split of the attributes and
    // nothing else, because `isimAlanlariniOku` looks at the names themselves.
    for (qsizetype k = b.indexOf('x'); k >= 0; k = b.indexOf('x', k + 1)) {
        if (b.sliced(k).startsWith("xmlns"))
            return true;
    }
    return false;
}

// Appends one code point as one to four UTF-8 bytes. The caller has already ruled out surrogates
// and values past 0x10FFFF. For 0x11F the second branch gives 0xC0 | 4 = 0xC4 and 0x80 | 0x1F =
// 0x9F.
void utf8Ekle(QByteArray &hedef, char32_t kod)
{
    if (kod < 0x80) {
        hedef.append(char(kod));
    } else if (kod < 0x800) {
        hedef.append(char(0xC0 | (kod >> 6)));
        hedef.append(char(0x80 | (kod & 0x3F)));
    } else if (kod < 0x10000) {
        hedef.append(char(0xE0 | (kod >> 12)));
        hedef.append(char(0x80 | ((kod >> 6) & 0x3F)));
        hedef.append(char(0x80 | (kod & 0x3F)));
    } else {
        hedef.append(char(0xF0 | (kod >> 18)));
        hedef.append(char(0x80 | ((kod >> 12) & 0x3F)));
        hedef.append(char(0x80 | ((kod >> 6) & 0x3F)));
        hedef.append(char(0x80 | (kod & 0x3F)));
    }
}

// A part in another encoding, handed on as UTF-8.
struct Cevirici
{
    XmlAkisi::Kaynak ham;
    QStringDecoder cozucu;
    // UTF-8 that is converted but not handed out yet. 64 KB of UTF-16 are 32,768 units, which at
    // three bytes each grow to 98,304 bytes, more than one call may ask for.
    QByteArray bekleyen;
    bool bitti = false;

    qsizetype operator()(char *hedef, qsizetype en)
    {
        // A chunk can decode to nothing, for example when it brings only half a character.
        // Returning 0 then would tell `doldur` that the part has ended, so the loop reads on until
        // there is text or the source is done.
        while (bekleyen.isEmpty() && !bitti) {
            QByteArray parca(parcaBoyu, Qt::Uninitialized);
            const qsizetype n = ham(parca.data(), parca.size());
            bitti = n == 0;
            bekleyen = QString(cozucu.decode(QByteArrayView(parca.constData(), n))).toUtf8();
        }
        const qsizetype k = std::min(en, bekleyen.size());
        std::memcpy(hedef, bekleyen.constData(), size_t(k));
        bekleyen.remove(0, k);
        return k;
    }
};

} // namespace

// The source is read from right here, so constructing a reader can already raise for a damaged
// part.
XmlAkisi::XmlAkisi(Kaynak kaynak, QString ad) : m_kaynak(std::move(kaynak)), m_ad(std::move(ad))
{
    kodCoz();
}

void XmlAkisi::bozuk() const
{
    throw std::runtime_error(QStringLiteral("Excel dosyası okunamadı: %1 bozuk.").arg(m_ad).toStdString());
}

// Drops the bytes already passed and appends one more chunk; false once the source has given 0
// bytes. The buffer may move and `m_konum` becomes 0, so pointers, views and absolute offsets
// taken earlier are stale afterwards, while indexes counted from `m_konum` stay right.
bool XmlAkisi::doldur()
{
    if (m_bitti)
        return false;
    if (m_konum > 0) {
        m_tampon.remove(0, m_konum);
        m_konum = 0;
    }
    const qsizetype eski = m_tampon.size();
    m_tampon.resize(eski + parcaBoyu);
    const qsizetype n = m_kaynak(m_tampon.data() + eski, parcaBoyu);
    m_tampon.resize(eski + n);
    m_bitti = n == 0;
    return !m_bitti;
}

// Makes sure `n` bytes lie ahead of the position. On false the part ended first, and the fewer
// bytes that are left can still be looked at.
bool XmlAkisi::yeter(qsizetype n)
{
    while (m_tampon.size() - m_konum < n) {
        if (!doldur())
            return false;
    }
    return true;
}

// Decides once, before any tag is read, whether the bytes can be used as they are or must go
// through a `Cevirici`. A byte-order mark wins over the declaration, and a part with neither is
// taken as UTF-8.
void XmlAkisi::kodCoz()
{
    yeter(5);
    if (QByteArrayView(m_tampon).startsWith("<?xml"))
        bul("?>", 5, false);
    const QByteArrayView bas(m_tampon);
    std::optional<QStringConverter::Encoding> kodlama;
    QByteArray ad;
    if (bas.startsWith("\xEF\xBB\xBF")) {
        m_konum = 3;
        return;
    }
    // Without a mark, UTF-16 shows in the zero bytes around "<?". The views carry their length of
    // 4 because a plain literal would end at its first zero.
    if (bas.startsWith("\xFF\xFE") || bas.startsWith(QByteArrayView("<\0?\0", 4)))
        kodlama = QStringConverter::Utf16LE;
    else if (bas.startsWith("\xFE\xFF") || bas.startsWith(QByteArrayView("\0<\0?", 4)))
        kodlama = QStringConverter::Utf16BE;
    else if (bas.startsWith("<?xml")) {
        // The declaration names the encoding in an attribute; without one it
        // is UTF-8.
        const qsizetype son = bas.indexOf("?>");
        // Points the attribute fields at the inside of the declaration, past the 5 bytes of
        // "<?xml", so that `ozellik` can read it like a tag. The split flag must be cleared for it
        // to look there.
        m_ozellikBas = 5;
        m_ozellikBoy = (son < 0 ? bas.size() : son) - m_ozellikBas;
        m_ozellikAyrildi = false;
        const std::optional<QString> kodlamaAdi = ozellik("encoding");
        if (!kodlamaAdi)
            return;
        ad = kodlamaAdi->toLatin1();
        if (QStringConverter::encodingForName(ad.constData()) == QStringConverter::Utf8)
            return;
    } else {
        return;
    }

    QStringDecoder cozucu = kodlama ? QStringDecoder(*kodlama) : QStringDecoder(ad.constData());
    if (!cozucu.isValid())
        bozuk();
    // Shared, because a `std::function` must be copyable and the decoder can only be moved. It
    // takes over `m_bitti` too, since the raw source may already be at its end.
    auto cevirici = std::make_shared<Cevirici>(Cevirici{std::move(m_kaynak), std::move(cozucu), {}, m_bitti});
    // The bytes read so far go through the same decoder first; it remembers a character cut at the
    // end of the buffer and completes it with the next chunk.
    cevirici->bekleyen = QString(cevirici->cozucu.decode(m_tampon)).toUtf8();
    m_kaynak = [cevirici](char *hedef, qsizetype en) { return (*cevirici)(hedef, en); };
    m_tampon.clear();
    m_konum = 0;
    // The converter still holds text even if the raw source has ended, so reading has to start
    // afresh. The declaration then comes by once more and is skipped as an instruction.
    m_bitti = false;
}

// The index returned counts from `m_konum` as it stands after the call, which with `birak` has
// moved forward. Without `birak` everything from `m_konum` on is kept, which is why only that case
// is held to `azamiParca`.
qsizetype XmlAkisi::bul(QByteArrayView aranan, qsizetype bas, bool birak)
{
    qsizetype i = bas;
    for (;;) {
        const QByteArrayView eldeki(m_tampon.constData() + m_konum, m_tampon.size() - m_konum);
        const qsizetype k = aranan.size() == 1 ? eldeki.indexOf(aranan.front(), i) : eldeki.indexOf(aranan, i);
        if (k >= 0)
            return k;
        // The tail may hold the beginning of what is sought.
        i = std::max(i, eldeki.size() - (aranan.size() - 1));
        // For "-->" with 100 bytes at hand `i` is 98: those 98 are released, and the last two stay
        // in case they are "--".
        if (birak) {
            m_konum += i;
            i = 0;
        } else if (eldeki.size() > azamiParca) {
            cokBuyuk();
        }
        if (!doldur())
            return -1;
    }
}

// Called for an element opened outside all others. A root that has already closed makes this a
// second one, which is damage; an empty root is closed as soon as it opens.
void XmlAkisi::kokAc(bool bos)
{
    if (m_kokBitti)
        bozuk();
    m_kokVar = true;
    m_kokBitti = bos;
}

// The name is copied, because its bytes leave the buffer long before the end tag arrives.
void XmlAkisi::yiginaKoy(QByteArrayView ad)
{
    if (m_yiginBoylari.size() >= azamiDerinlik)
        cokBuyuk();
    if (m_yiginBoylari.isEmpty())
        kokAc(false);
    m_yigin.append(ad);
    m_yiginBoylari.append(ad.size());
}

// Compares the end tag, prefix included, with the tail of the joined names. With "rowc" and
// lengths 3 and 1, only "c" may close, which leaves "row".
void XmlAkisi::yigindanAl(QByteArrayView ad)
{
    if (m_yiginBoylari.isEmpty())
        bozuk();
    const qsizetype boy = m_yiginBoylari.takeLast();
    if (QByteArrayView(m_yigin).sliced(m_yigin.size() - boy) != ad)
        bozuk();
    m_yigin.chop(boy);
    isimAlanlariniKapat();
    m_kokBitti = m_yiginBoylari.isEmpty();
}

// Drops the namespaces declared by elements that have closed.
void XmlAkisi::isimAlanlariniKapat()
{
    // Depths never decrease along the list, so looking at its end is enough. A declaration made at
    // depth 3 goes when two elements are left open. The callers shorten the stack first.
    while (!m_isimAlanlari.isEmpty() && m_isimAlanlari.constLast().derinlik > m_yiginBoylari.size())
        m_isimAlanlari.removeLast();
}

// Reads the markup at the reader's position, which is a "<". A tag is left
// as the one at hand; comments, instructions and CDATA sections are passed
// over, CDATA added to `metin` when there is one.
void XmlAkisi::etiketOku(QByteArray *metin)
{
    const auto basliyor = [this](const char *onEk) {
        return QByteArrayView(m_tampon.constData() + m_konum, m_tampon.size() - m_konum).startsWith(onEk);
    };
    if (!yeter(2))
        bozuk();
    const char tur = m_tampon[m_konum + 1];
    if (tur == '?') {
        const qsizetype son = bul("?>", 2, true);
        if (son < 0)
            bozuk();
        m_konum += son + 2;
        // Here `Son` means that no tag was found, not that the part is over; `ilerle` and
        // `ogeMetni` both keep reading on it.
        m_olay = Olay::Son;
        return;
    }
    if (tur == '!') {
        // Both "<![CDATA[" and "<!DOCTYPE" are 9 bytes long. The result is not needed: a shorter
        // rest either is a comment or matches nothing and raises.
        yeter(9);
        if (basliyor("<!--")) {
            const qsizetype son = bul("-->", 4, true);
            if (son < 0)
                bozuk();
            m_konum += son + 3;
        } else if (basliyor("<![CDATA[")) {
            // The section is kept in the buffer only when its text is wanted. Otherwise it is
            // released as it passes and may be of any length.
            const qsizetype son = bul("]]>", 9, !metin);
            if (son < 0)
                bozuk();
            if (metin)
                metinEkle(*metin, QByteArrayView(m_tampon.constData() + m_konum + 9, son - 9));
            m_konum += son + 3;
        } else if (basliyor("<!DOCTYPE")) {
            throw std::runtime_error(
                QStringLiteral("Excel dosyası okunamadı: %1 beklenmeyen bir DTD içeriyor.").arg(m_ad).toStdString());
        } else {
            bozuk();
        }
        m_olay = Olay::Son;
        return;
    }

    // A tag ends at the first ">" outside quotes.
    qsizetype son = -1;
    char tirnak = 0;
    // `i` and `tirnak` outlive a refill, so a long tag is not scanned again from its start; only
    // `p` and `n` are fetched anew in each round.
    for (qsizetype i = 1; son < 0;) {
        const char *p = m_tampon.constData() + m_konum;
        const qsizetype n = m_tampon.size() - m_konum;
        for (; i < n; ++i) {
            const char c = p[i];
            if (tirnak) {
                if (c == tirnak)
                    tirnak = 0;
            } else if (c == '"' || c == '\'') {
                tirnak = c;
            } else if (c == '>') {
                son = i;
                break;
            } else if (c == '<') {
                bozuk();
            }
        }
        if (son >= 0)
            break;
        if (n > azamiParca)
            cokBuyuk();
        if (!doldur())
            bozuk();
    }

    // No refill happens from here to the end of the method, so `p` and the views made from it stay
    // good.
    const char *p = m_tampon.constData() + m_konum;
    const bool bitis = p[1] == '/';
    qsizetype i = bitis ? 2 : 1;
    const qsizetype adBas = i;
    qsizetype yerelBas = i;
    // The local name starts after the last colon. In "<x:row r=..." the name starts at 1, the
    // local name at 3, and the loop stops at 6.
    while (i < son && !bosluk(p[i]) && p[i] != '/') {
        if (p[i] == ':')
            yerelBas = i + 1;
        ++i;
    }
    if (i == adBas)
        bozuk();
    m_adBas = m_konum + adBas;
    m_adBoy = i - adBas;
    m_yerelBas = m_konum + yerelBas;
    const QByteArrayView ad(p + adBas, i - adBas);
    m_ozellikAyrildi = false;
    if (bitis) {
        while (i < son && bosluk(p[i]))
            ++i;
        if (i != son)
            bozuk();
        yigindanAl(ad);
        m_olay = Olay::Bitis;
        m_bos = false;
    } else {
        // In "<c/>" `son` is 3 and the name ends at `i` = 2, so the slash at 2 marks an empty
        // element and the attribute length comes out as 0.
        m_bos = p[son - 1] == '/' && son - 1 >= i;
        m_ozellikBas = m_konum + i;
        m_ozellikBoy = (m_bos ? son - 1 : son) - i;
        // An empty element opens and closes at once: it never joins the
        // names of the open elements.
        if (!m_bos)
            yiginaKoy(ad);
        else if (m_yiginBoylari.isEmpty())
            kokAc(true);
        // Has to follow `yiginaKoy`, since the depth of a declaration is taken from the stack with
        // this element on it.
        if (xmlnsVar(QByteArrayView(p + i, m_ozellikBoy)))
            isimAlanlariniOku();
        m_olay = Olay::Baslangic;
    }
    // The tag now lies behind the position, but its bytes remain until the next `doldur`; that is
    // what `ad` and `ozellik` live on.
    m_konum += son + 1;
}

XmlAkisi::Olay XmlAkisi::ilerle()
{
    // The end of an empty element is owed from the previous call. Its namespaces are dropped only
    // now, so they could still be used while its start tag was at hand.
    if (m_bosBitis) {
        m_bosBitis = false;
        isimAlanlariniKapat();
        m_olay = Olay::Bitis;
        m_bos = false;
        return m_olay;
    }
    for (;;) {
        const qsizetype acilis = bul("<", 0, true);
        if (acilis < 0) {
            // Running out of "<" is fine only after the root has closed. An empty part and one cut
            // in the middle both raise here.
            if (!m_kokBitti)
                bozuk();
            m_olay = Olay::Son;
            return m_olay;
        }
        m_konum += acilis;
        etiketOku(nullptr);
        if (m_olay != Olay::Son) {
            m_bosBitis = m_olay == Olay::Baslangic && m_bos;
            return m_olay;
        }
    }
}

// From the local start to the end of the full name: for "x:row" at offset 1 that is 1 + 5 - 3 = 3
// bytes. The view points into the buffer and must be copied to outlast the tag.
QByteArrayView XmlAkisi::ad() const
{
    return QByteArrayView(m_tampon.constData() + m_yerelBas, m_adBas + m_adBoy - m_yerelBas);
}

// Splits the attributes on first use, so tags nobody asks about cost nothing. The pairs are views
// into the buffer with their values still undecoded; a missing "=" or quote raises.
void XmlAkisi::ozellikleriAyir() const
{
    m_ozellikler.clear();
    m_ozellikAyrildi = true;
    const QByteArrayView b = QByteArrayView(m_tampon).sliced(m_ozellikBas, m_ozellikBoy);
    qsizetype i = 0;
    for (;;) {
        while (i < b.size() && bosluk(b[i]))
            ++i;
        if (i >= b.size())
            return;
        const qsizetype adBas = i;
        while (i < b.size() && !bosluk(b[i]) && b[i] != '=')
            ++i;
        const QByteArrayView ad = b.sliced(adBas, i - adBas);
        while (i < b.size() && bosluk(b[i]))
            ++i;
        if (ad.isEmpty() || i >= b.size() || b[i] != '=')
            bozuk();
        ++i;
        while (i < b.size() && bosluk(b[i]))
            ++i;
        if (i >= b.size() || (b[i] != '"' && b[i] != '\''))
            bozuk();
        // Only the same kind of quote closes a value, so "it's" in double quotes stays whole.
        const qsizetype kapanis = b.indexOf(b[i], i + 1);
        if (kapanis < 0)
            bozuk();
        m_ozellikler.push_back({ad, b.sliced(i + 1, kapanis - i - 1)});
        i = kapanis + 1;
    }
}

void XmlAkisi::isimAlanlariniOku()
{
    ozellikleriAyir();
    // Declared by this element: they hold until it closes, at once for an
    // empty one.
    const int derinlik = int(m_yiginBoylari.size()) + (m_bos ? 1 : 0);
    for (const Ozellik &o : std::as_const(m_ozellikler)) {
        if (o.ad == "xmlns" || o.ad.startsWith("xmlns:")) {
            QByteArray adres;
            metinCoz(adres, o.deger, true);
            // "xmlns" is 5 long and yields an empty prefix, "xmlns:r" yields "r". Both strings are
            // copied, as they must outlive the tag.
            m_isimAlanlari.append({derinlik, o.ad.sliced(std::min<qsizetype>(o.ad.size(), 6)).toByteArray(), adres});
        }
    }
}

std::optional<QString> XmlAkisi::ozellik(QByteArrayView ad) const
{
    if (!m_ozellikAyrildi)
        ozellikleriAyir();
    for (const Ozellik &o : std::as_const(m_ozellikler)) {
        if (o.ad == ad) {
            QByteArray deger;
            metinCoz(deger, o.deger, true);
            return QString::fromUtf8(deger);
        }
    }
    return std::nullopt;
}

std::optional<QString> XmlAkisi::ozellik(QByteArrayView yerelAd, QByteArrayView isimAlaniSonu) const
{
    if (!m_ozellikAyrildi)
        ozellikleriAyir();
    for (const Ozellik &o : std::as_const(m_ozellikler)) {
        const qsizetype ikiNokta = o.ad.indexOf(':');
        // An attribute without a prefix belongs to no namespace, and the "xmlns:" ones are
        // declarations, so neither can match.
        if (ikiNokta < 0 || o.ad.sliced(ikiNokta + 1) != yerelAd || o.ad.first(ikiNokta) == "xmlns")
            continue;
        const QByteArrayView onEk = o.ad.first(ikiNokta);
        // Walks from the innermost declaration outwards. The first with this prefix decides: if
        // its address does not match, the `break` keeps an outer one it hides from being used.
        for (qsizetype k = m_isimAlanlari.size() - 1; k >= 0; --k) {
            if (m_isimAlanlari[k].onEk != onEk)
                continue;
            if (m_isimAlanlari[k].adres.endsWith(isimAlaniSonu)) {
                QByteArray deger;
                metinCoz(deger, o.deger, true);
                return QString::fromUtf8(deger);
            }
            break;
        }
    }
    return std::nullopt;
}

// Text as written, line ends made "\n" (CDATA holds no references).
void XmlAkisi::metinEkle(QByteArray &hedef, QByteArrayView ham) const
{
    // "a\r\nb\rc" becomes "a\nb\nc": each carriage return turns into one line end and takes a
    // directly following "\n" with it.
    qsizetype i = 0;
    while (i < ham.size()) {
        const qsizetype cr = ham.indexOf('\r', i);
        const qsizetype son = cr < 0 ? ham.size() : cr;
        hedef.append(ham.sliced(i, son - i));
        if (cr < 0)
            break;
        hedef.append('\n');
        i = cr + 1;
        if (i < ham.size() && ham[i] == '\n')
            ++i;
    }
    // Measures the whole target, so a text put together from many small pieces is limited as well.
    if (hedef.size() > azamiParca)
        cokBuyuk();
}

// Text or an attribute value with its references decoded; in an attribute
// every white-space character is a blank.
void XmlAkisi::metinCoz(QByteArray &hedef, QByteArrayView ham, bool ozellikte) const
{
    qsizetype i = 0;
    while (i < ham.size()) {
        qsizetype j = i;
        while (j < ham.size() && ham[j] != '&' && ham[j] != '\r' && !(ozellikte && (ham[j] == '\n' || ham[j] == '\t')))
            ++j;
        hedef.append(ham.sliced(i, j - i));
        if (j >= ham.size())
            break;
        const char c = ham[j];
        if (c == '\r') {
            hedef.append(ozellikte ? ' ' : '\n');
            i = j + 1;
            if (i < ham.size() && ham[i] == '\n')
                ++i;
            continue;
        }
        if (c != '&') {
            hedef.append(' ');
            i = j + 1;
            continue;
        }
        const qsizetype son = ham.indexOf(';', j + 1);
        // The distance from "&" to ";" is 9 for "&#x10FFFF;". A lone "&" therefore fails quickly
        // instead of pairing with some far-off semicolon.
        if (son < 0 || son - j > azamiVarlik)
            bozuk();
        const QByteArrayView ad = ham.sliced(j + 1, son - j - 1);
        if (ad == "lt")
            hedef.append('<');
        else if (ad == "gt")
            hedef.append('>');
        else if (ad == "amp")
            hedef.append('&');
        else if (ad == "quot")
            hedef.append('"');
        else if (ad == "apos")
            hedef.append('\'');
        else if (ad.startsWith('#') && ad.size() > 1) {
            const bool onaltili = ad[1] == 'x';
            const QByteArrayView rakamlar = ad.sliced(onaltili ? 2 : 1);
            bool tamam = !rakamlar.isEmpty();
            char32_t kod = 0;
            // For "&#305;" `kod` runs 3, 30, 305. Testing the range before each multiplication
            // keeps it below 2^25, so a long row of digits cannot wrap around to a valid value.
            for (char r : rakamlar) {
                int d = -1;
                if (r >= '0' && r <= '9')
                    d = r - '0';
                else if (onaltili && r >= 'a' && r <= 'f')
                    d = r - 'a' + 10;
                else if (onaltili && r >= 'A' && r <= 'F')
                    d = r - 'A' + 10;
                if (d < 0 || kod > 0x10FFFF) {
                    tamam = false;
                    break;
                }
                kod = kod * (onaltili ? 16 : 10) + char32_t(d);
            }
            if (!tamam || kod == 0 || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF))
                bozuk();
            utf8Ekle(hedef, kod);
        } else {
            bozuk();
        }
        // Continues behind the semicolon, so decoded characters are not looked at again:
        // "&amp;lt;" gives "&lt;" and not "<".
        i = son + 1;
    }
    if (hedef.size() > azamiParca)
        cokBuyuk();
}

QString XmlAkisi::ogeMetni()
{
    // An empty element has no text; `ilerle` only delivers the end tag it still owes.
    if (m_bosBitis) {
        ilerle();
        return {};
    }
    // The element itself is already counted. At depth 3 a child goes to 4 and back to 3, and only
    // the element's own end tag brings it down to 2.
    const qsizetype derinlik = m_yiginBoylari.size();
    QByteArray metin;
    for (;;) {
        const qsizetype acilis = bul("<", 0, false);
        if (acilis < 0)
            bozuk();
        metinCoz(metin, QByteArrayView(m_tampon.constData() + m_konum, acilis), false);
        m_konum += acilis;
        etiketOku(&metin);
        // The end of an empty child is not reported in this loop, so its namespaces have to be
        // dropped here.
        if (m_olay == Olay::Baslangic && m_bos)
            isimAlanlariniKapat();
        if (m_olay == Olay::Bitis && m_yiginBoylari.size() < derinlik)
            return QString::fromUtf8(metin);
    }
}
