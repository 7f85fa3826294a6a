// Random mutations of valid documents, fed to the reader and, when accepted,
// to the writer, the validator and the editing operations. Fixed seed and a
// bounded number of rounds; KAVROLA_BULANIK_TUR and KAVROLA_BULANIK_TOHUM run
// it longer or elsewhere by hand. Documents that once broke something live in
// veri/bulanik/ and are replayed every time.

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/duzenleme.h"
#include "ders_motoru/src/hatalar.h"
#include "kaynak_dizini.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>
#include <random>

using Json = nlohmann::ordered_json;

namespace {

// Fragments metniBoz splices into a text: brackets and commas that upset the structure, whole
// values that may still parse, and numbers at the limits of signed and unsigned 64-bit integers
// and one beyond both.
const char *const kParcalar[] = {
    "[", "]", "{", "}", ",", ":", "\"", "0", "1", "-1", "14", "15", "1440", "1e3", "1.0", "-0", "null", "true",
    "false", "9223372036854775807", "-9223372036854775808", "18446744073709551615", "99999999999999999999",
    "\"\"", "\" \"", "\"\\u0000\"", "\"\\ud800\"", "\"ş\"", "[]", "{}", "[0,1]", "[[0,1]]",
};

// An unset variable or one that is not a whole decimal number gives the default, because
// toLongLong then leaves tamam false.
qint64 ortamSayisi(const char *ad, qint64 varsayilan)
{
    bool tamam = false;
    const qint64 n = qEnvironmentVariable(ad).toLongLong(&tamam);
    return tamam ? n : varsayilan;
}

// Every mutation draws from the one generator, so what a round does depends on all draws before
// it. Adding, removing or reordering a draw changes every later round for the same seed.
class Bozucu
{
public:
    explicit Bozucu(quint64 tohum) : m_rastgele(tohum) {}

    // Gives 0 to ust - 1. ust must be at least 1: with 0 the subtraction wraps round to the
    // largest quint64, and the result would be useless as an index. Callers therefore check for
    // emptiness first.
    quint64 sayi(quint64 ust) { return std::uniform_int_distribution<quint64>(0, ust - 1)(m_rastgele); }

    std::string metniBoz(std::string s)
    {
        // One to four edits. The loop ends early once an erase has emptied the string, since no
        // position could be drawn from it.
        const quint64 adim = 1 + sayi(4);
        for (quint64 k = 0; k < adim && !s.empty(); ++k) {
            const size_t yer = size_t(sayi(s.size()));
            switch (sayi(4)) {
            case 0:
                s[yer] = char(sayi(256));
                break;
            case 1:
                s.insert(yer, kParcalar[sayi(std::size(kParcalar))]);
                break;
            case 2:
                // erase stops at the end of the string by itself, so the length needs no clamping
                // here.
                s.erase(yer, size_t(1 + sayi(16)));
                break;
            default: {
                // Copies a run of 1 to 64 bytes to another place. With 100 bytes, yer 90 and a
                // drawn length of 64, only the last 10 are copied. substr returns its own string,
                // so the insert does not read from the text it is shifting.
                const size_t uzunluk = std::min(s.size() - yer, size_t(1 + sayi(64)));
                s.insert(size_t(sayi(s.size())), s.substr(yer, uzunluk));
            }
            }
        }
        return s;
    }

    // Favours values near a boundary or of the wrong type over plausible ones, so that range and
    // type checks are reached as well as missing keys.
    Json rastgeleDeger()
    {
        switch (sayi(9)) {
        case 0: return nullptr;
        case 1: return sayi(2) == 0;
        // From -10 to 29, so negative numbers, zero and small positive ones all come up.
        case 2: return qint64(sayi(40)) - 10;
        case 3: return std::numeric_limits<qint64>::min() + qint64(sayi(2));
        // The two largest unsigned values. Neither fits in qint64, so a reader that converts
        // without a range check would get a negative number.
        case 4: return std::numeric_limits<quint64>::max() - sayi(2);
        // 1.0, 2.0 or 3.0: whole in value, but stored as floating point rather than as an integer.
        case 5: return 1.0 + double(sayi(3));
        // One string in three has 121 to 123 characters, the others 0 to 3. The text is all spaces
        // or all x, so blank strings occur at both lengths.
        case 6: return std::string(size_t(sayi(3) == 0 ? 121 + sayi(3) : sayi(4)), sayi(2) ? ' ' : 'x');
        case 7: return Json::array({qint64(sayi(8)) - 1, qint64(sayi(16))});
        default: return Json::object({{"id", "x"}});
        }
    }

    // Replaces, removes or copies one node somewhere in the value.
    void yapiyiBoz(Json &kok)
    {
        // Walks down from the root, stopping at each container with a chance of one in four, or at
        // a scalar or empty container. The root itself can be the node that is changed.
        Json *dugum = &kok;
        while (dugum->is_structured() && !dugum->empty() && sayi(4) != 0) {
            auto it = dugum->begin();
            std::advance(it, std::ptrdiff_t(sayi(dugum->size())));
            dugum = &*it;
        }
        // Replacement holds two of the five cases and works on any node. The others leave a node
        // of an unsuitable type as it is, so a step can change nothing.
        switch (sayi(5)) {
        case 0:
        case 1:
            *dugum = rastgeleDeger();
            break;
        case 2:
            if (dugum->is_array() && !dugum->empty())
                dugum->erase(size_t(sayi(dugum->size())));
            else if (dugum->is_object() && !dugum->empty())
                dugum->erase(std::next(dugum->begin(), std::ptrdiff_t(sayi(dugum->size()))));
            break;
        // Repeats an element at the end of its array, which produces duplicate entries. The
        // element is copied into a temporary before the array grows.
        case 3:
            if (dugum->is_array() && !dugum->empty())
                dugum->push_back(Json((*dugum)[size_t(sayi(dugum->size()))]));
            break;
        // Adds an element or an extra key. If the object already has \"fazla\", its value is
        // replaced instead.
        default:
            if (dugum->is_array())
                dugum->push_back(rastgeleDeger());
            else if (dugum->is_object())
                (*dugum)["fazla"] = rastgeleDeger();
        }
    }

private:
    std::mt19937_64 m_rastgele;
};

// Everything an accepted document goes through. Returns a failure text, or empty.
QString kabulEdileniDene(const ProgramBelgesi &belge)
{
    const Json yazilan = belge.toJson();
    // Reading normalises (bell rows are sorted only when written), so the
    // written form is what must survive another round.
    if (ProgramBelgesi::fromJson(yazilan).toJson() != yazilan)
        return QStringLiteral("yazılıp okununca değişti");

    // The summary must have its eight entries whatever the validator found. Rule violations are no
    // failure here, since a readable document may well break rules.
    const DogrulamaSonucu sonuc = dogrulayici::dogrula(belge.okul, belge.yerlesimler);
    if (sonuc.ozet.size() != 8)
        return QStringLiteral("özet eksik");
    // The result is not looked at; the call only has to get through the document. The same holds
    // for bosDerslik below.
    duzenleme::bekleyenKartlar(belge.okul, belge.yerlesimler);
    for (const auto &[id, atama] : belge.okul.atamalar) {
        // Whatever the card length, the answer must hold one cell per day and bell row: 5 days of
        // 8 periods give 40, also for a length that fits nowhere. first() relies on an accepted
        // assignment having at least one card.
        for (const qint64 uzunluk : {atama.kartlar.first(), qint64(14)}) {
            const auto yerler = duzenleme::kartYerleri(belge.okul, belge.yerlesimler, id, uzunluk, 0);
            if (yerler.size() != belge.okul.gunler.size() * belge.okul.zilTakimi(atama).saatler.size())
                return QStringLiteral("hücre sayısı yanlış");
        }
        duzenleme::bosDerslik(belge.okul, belge.yerlesimler, id, 0, 1, atama.kartlar.first());
    }
    // The edits go to a copy, so the keys taken from belge below still come from the document as
    // it was read.
    ProgramBelgesi degisen = belge;
    // The size is read again on each pass because splitting and merging can change the list while
    // it is walked.
    for (qsizetype i = 0; i < degisen.yerlesimler.size(); ++i) {
        duzenleme::birlesecekKart(degisen, i);
        // Refusing with ArgumanHatasi is a proper answer to an edit that does not apply. Other
        // exceptions are left to dene.
        try {
            const qint64 u = degisen.yerlesimler[i].uzunluk;
            // The two parts must add up to the card: 3 becomes 1 and 2. A card of length 1 is
            // skipped, as its second part would be 0.
            if (u > 1)
                duzenleme::kartiBol(degisen, i, {1, u - 1});
        } catch (const ArgumanHatasi &) {
        }
        // Has its own try block, so a refused split does not keep the merge at the same index from
        // being tried.
        try {
            duzenleme::kartlariBirlestir(degisen, i);
        } catch (const ArgumanHatasi &) {
        }
    }
    dogrulayici::dogrula(degisen.okul, degisen.yerlesimler);
    // The deletions run one after another on the same edited copy, so each later one meets a
    // document already missing what went before. They have no catch of their own: an ArgumanHatasi
    // here is not excused as it is for splits and merges.
    if (!belge.okul.subeler.empty())
        duzenleme::subeSil(degisen, belge.okul.subeler.anahtar(0));
    if (!belge.okul.derslikler.empty())
        duzenleme::derslikSil(degisen, belge.okul.derslikler.anahtar(0));
    if (!belge.okul.ogretmenler.empty())
        duzenleme::ogretmenSil(degisen, belge.okul.ogretmenler.anahtar(0));
    dogrulayici::dogrula(degisen.okul, degisen.yerlesimler);
    return QString();
}

// Reads the value; a refusal must be a format error with a message.
QString dene(const Json &deger, bool *kabul = nullptr)
{
    try {
        const ProgramBelgesi belge = ProgramBelgesi::fromJson(deger);
        // Set before the later stages run, so a document counts as accepted even if one of them
        // then fails. On refusal it is left alone, so the caller must start it at false.
        if (kabul)
            *kabul = true;
        return kabulEdileniDene(belge);
    } catch (const BicimHatasi &h) {
        // This handler stands before the general one, so a refusal is not reported as an
        // unexpected error.
        return h.mesaj().isEmpty() ? QStringLiteral("boş hata mesajı") : QString();
    } catch (const std::exception &h) {
        return QStringLiteral("beklenmeyen hata: ") + QString::fromUtf8(h.what());
    }
}

// Callers keep the input before QFAIL, which returns from the test at once. The name comes from a
// hash of the text, so saving the same text again in a run overwrites one file instead of adding
// another.
void kaydet(const std::string &metin)
{
    QDir().mkpath(QDir::tempPath() + QStringLiteral("/kavrola_bulanik"));
    QFile f(QDir::tempPath() + QStringLiteral("/kavrola_bulanik/bulunan_") + QString::number(qHash(QByteArray::fromStdString(metin)))
            + QStringLiteral(".json"));
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray::fromStdString(metin));
    qWarning("Kept as %s", qPrintable(f.fileName()));
}

// The outcome of reading the text as the document's own text reader does,
// against the library's reader followed by the document reader: the same
// document or the same message. Returns the difference, or empty.
QString metinOkumasiFarki(const std::string &metin)
{
    // Turns either outcome into a pair that can be compared: a document with an empty message, or
    // no document with the refusal's text. Only BicimHatasi is caught; anything else leaves the
    // helper.
    const auto oku = [](auto cagri) -> std::pair<std::optional<ProgramBelgesi>, QString> {
        try {
            return {cagri(), QString()};
        } catch (const BicimHatasi &h) {
            return {std::nullopt, h.mesaj()};
        }
    };
    const auto metinden = oku([&] { return ProgramBelgesi::fromJsonMetni(QByteArrayView(metin.data(), qsizetype(metin.size()))); });
    const auto degerden = oku([&] {
        // With exceptions switched off, the parser returns a discarded value for bad JSON. It is
        // turned into the message the document's text reader gives, so that both sides can match.
        const Json deger = Json::parse(metin, nullptr, false);
        if (deger.is_discarded())
            throw BicimHatasi(QStringLiteral("Program JSON olarak okunamadı."));
        return ProgramBelgesi::fromJson(deger);
    });
    if (metinden.first != degerden.first || metinden.second != degerden.second)
        return QStringLiteral("metin okuyucusu farklı: ") + metinden.second + QStringLiteral(" / ") + degerden.second;
    return QString();
}

} // namespace

class TstBelgeBulanik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Even rounds damage the text, which exercises parsing; odd rounds damage the parsed value,
    // which stays well-formed JSON and so gets further into the document reader.
    void rastgeleBozulmalar()
    {
        const qint64 turlar = ortamSayisi("KAVROLA_BULANIK_TUR", 2000);
        Bozucu bozucu(quint64(ortamSayisi("KAVROLA_BULANIK_TOHUM", 20261214)));
        const QList<Json> tohumlar{veriJson(QStringLiteral("ornek_okul.json")), veriJson(QStringLiteral("normallesmemis.json"))};
        qint64 kabul = 0;
        for (qint64 tur = 0; tur < turlar; ++tur) {
            // The seed documents are never changed: both branches work on a copy, so damage does
            // not build up from round to round.
            const Json &tohum = tohumlar[qsizetype(bozucu.sayi(quint64(tohumlar.size())))];
            Json deger;
            if (tur % 2 == 0) {
                const std::string metin = bozucu.metniBoz(tohum.dump());
                // The text reader must answer as the library's reader and
                // the document reader together do.
                const QString fark = metinOkumasiFarki(metin);
                if (!fark.isEmpty()) {
                    kaydet(metin);
                    QFAIL(qPrintable(QStringLiteral("Round %1: %2").arg(tur).arg(fark)));
                }
                // A text that is not JSON has done its work once both readers agree on it, and the
                // round ends without counting as accepted.
                deger = Json::parse(metin, nullptr, false);
                if (deger.is_discarded())
                    continue;
            } else {
                deger = tohum;
                const quint64 adim = 1 + bozucu.sayi(3);
                for (quint64 k = 0; k < adim; ++k)
                    bozucu.yapiyiBoz(deger);
            }
            bool kabulEdildi = false;
            const QString hata = dene(deger, &kabulEdildi);
            kabul += kabulEdildi ? 1 : 0;
            if (!hata.isEmpty()) {
                // The replace handler keeps dump from throwing on a string that is not valid
                // UTF-8, which would lose the document that is to be kept.
                kaydet(deger.dump(-1, ' ', false, Json::error_handler_t::replace));
                QFAIL(qPrintable(QStringLiteral("Round %1: %2").arg(tur).arg(hata)));
            }
        }
        // The check below uses integer division: 2000 rounds need at least 101 acceptances, and
        // fewer than 20 rounds need one.
        qInfo("%lld of %lld rounds accepted", kabul, turlar);
        // The mutations must leave some documents readable, or the later stages go untested.
        QVERIFY2(kabul > turlar / 20, qPrintable(QString::number(kabul)));
    }

    void bulunanlarTekrarlanir()
    {
        const QDir dizin(QStringLiteral(KAVROLA_KAYNAK_DIZINI "/tests/ders_motoru/veri/bulanik"));
        // An empty directory gives no entries and the test passes.
        for (const QString &ad : dizin.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile f(dizin.filePath(ad));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray metin = f.readAll();
            const Json deger = Json::parse(metin.constBegin(), metin.constEnd(), nullptr, false);
            // A kept file must parse, since the replay goes through dene, which takes a value and
            // not a text.
            QVERIFY2(!deger.is_discarded(), qPrintable(ad));
            const QString hata = dene(deger);
            QVERIFY2(hata.isEmpty(), qPrintable(ad + QStringLiteral(": ") + hata));
        }
    }

    // Nesting past the limit is refused from the text, before any value is
    // built: one level deeper than a document reaches overflowed the stack.
    void derinIcIceMetin_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("mesaj");
        const QByteArray ornek = veriDosyasi(QStringLiteral("ornek_okul.json"));
        const QByteArray derin = QByteArray(100000, '[') + QByteArray(100000, ']');
        // Replaces the first occurrence in a fresh copy of the sample. eski must stand in the
        // sample exactly as written, spaces included, or indexOf gives -1 and there is no valid
        // place to replace.
        const auto yerine = [&](const QByteArray &eski, const QByteArray &yeni) {
            QByteArray m = ornek;
            const qsizetype yer = m.indexOf(eski);
            return m.replace(yer, eski.size(), yeni);
        };
        const QString cokDerin = QStringLiteral("Program JSON olarak okunamadı: değerler en çok 32 düzey iç içe olabilir.");
        QTest::newRow("biçimde") << yerine("\"bicim\": 1", "\"bicim\": " + derin) << cokDerin;
        // The replaced piece includes the bracket that closes the list, so it is put back after
        // the nested value.
        QTest::newRow("kimlikte") << yerine("\"t1\"]", derin + "]") << cokDerin;
        QTest::newRow("bilinmeyen anahtarda") << yerine("\"bicim\": 1", "\"fazla\": " + derin + ", \"bicim\": 1") << cokDerin;
        QTest::newRow("kökte") << derin << cokDerin;
        // The root object is level 1 and the 32 arrays add 32 more, which makes 33.
        QTest::newRow("33 düzey") << yerine("\"bicim\": 1", "\"x\": " + QByteArray(32, '[') + QByteArray(32, ']') + ", \"bicim\": 1")
                                 << cokDerin;
        // The deepest nesting still read: the root and 31 levels below it.
        QTest::newRow("32 düzey") << yerine("\"bicim\": 1", "\"x\": " + QByteArray(31, '[') + QByteArray(31, ']') + ", \"bicim\": 1")
                                 << QString();
        // Ordinary bad syntax keeps the short message, without the part about nesting.
        QTest::newRow("JSON değil") << yerine("\"bicim\": 1", "\"bicim\": 1,,") << QStringLiteral("Program JSON olarak okunamadı.");
    }

    void derinIcIceMetin()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QString, mesaj);
        // An empty expected message stands for a text that is read without refusal.
        QCOMPARE(hataMesaji<BicimHatasi>([&] { ProgramBelgesi::fromJsonMetni(metin); }), mesaj);
    }

    // Placements that list the same rooms share one list instead of a copy
    // of its texts each.
    void ortakOdaListeleri()
    {
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        Json odalar = Json::array();
        // 800 placements of 250 rooms would be exactly 200,000. Placement 1 is cut to three
        // entries below, so the document stays within the limit tested further down.
        for (int r = 0; r < 250; ++r) {
            j["derslikler"].push_back(Json{{"id", "x" + std::to_string(r)}, {"ad", "X" + std::to_string(r)}});
            odalar.push_back("x" + std::to_string(r));
        }
        Json yerlesim = j["yerlesimler"][0];
        yerlesim["derslikler"] = odalar;
        j["yerlesimler"] = Json::array();
        for (int k = 0; k < 800; ++k)
            j["yerlesimler"].push_back(yerlesim);
        // A different list between equal ones, with a room named twice: the repeat is dropped and
        // the first order kept, and the neighbours' shared list must not be used for it.
        j["yerlesimler"][1]["derslikler"] = Json::array({"x1", "x1", "r1"});
        const std::string metin = j.dump();
        const ProgramBelgesi b = ProgramBelgesi::fromJsonMetni(QByteArrayView(metin.data(), qsizetype(metin.size())));
        QCOMPARE(b.yerlesimler.size(), 800);
        QCOMPARE(b.yerlesimler[0].derslikler.size(), 250);
        QCOMPARE(b.yerlesimler[1].derslikler, (QStringList{"x1", "r1"}));
        // Equal data pointers show that the lists share one buffer; equal contents would not prove
        // it. b is const, so operator[] does not detach a copy.
        QCOMPARE(b.yerlesimler[799].derslikler.constData(), b.yerlesimler[0].derslikler.constData());
        QVERIFY(b == ProgramBelgesi::fromJson(j));
        // A shared list that names an unknown room fails where the first placement names it.
        j["yerlesimler"][2]["derslikler"] = Json::array({"x1", "yok"});
        j["yerlesimler"][3]["derslikler"] = Json::array({"x1", "yok"});
        const std::string bozuk = j.dump();
        QCOMPARE(hataMesaji<BicimHatasi>([&] { ProgramBelgesi::fromJsonMetni(QByteArrayView(bozuk.data(), qsizetype(bozuk.size()))); }),
                 hataMesaji<BicimHatasi>([&] { ProgramBelgesi::fromJson(j); }));
    }

    // Past 200,000 rooms named by all placements the document is refused,
    // whether the lists are shared or each its own: 801 placements of 250
    // rooms is one list too many.
    void yerlesimOdaSiniri_data()
    {
        QTest::addColumn<bool>("ayniListe");
        QTest::newRow("her yerlesimin kendi listesi") << false;
        QTest::newRow("hepsi ayni liste") << true;
    }

    void yerlesimOdaSiniri()
    {
        QFETCH(bool, ayniListe);
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        for (int r = 0; r < 250; ++r)
            j["derslikler"].push_back(Json{{"id", "x" + std::to_string(r)}, {"ad", "X" + std::to_string(r)}});
        Json yerlesim = j["yerlesimler"][0];
        j["yerlesimler"] = Json::array();
        // 801 × 250 is 200,250, just past the limit, while 800 placements would meet it exactly.
        for (int k = 0; k < 801; ++k) {
            yerlesim["derslikler"] = Json::array();
            // Without ayniListe each list is rotated by k: k = 1 gives x1 to x249 and then x0.
            // Neighbouring lists differ, yet each still names 250 different rooms, so the total is
            // the same in both rows.
            for (int r = 0; r < 250; ++r)
                yerlesim["derslikler"].push_back("x" + std::to_string(ayniListe ? r : (r + k) % 250));
            j["yerlesimler"].push_back(yerlesim);
        }
        const QString mesaj = QStringLiteral("Program: kart yerlerinde toplam en çok 200000 derslik olabilir.");
        const std::string metin = j.dump();
        QCOMPARE(hataMesaji<BicimHatasi>([&] {
                     ProgramBelgesi::fromJsonMetni(QByteArrayView(metin.data(), qsizetype(metin.size())));
                 }),
                 mesaj);
        QCOMPARE(hataMesaji<BicimHatasi>([&] { ProgramBelgesi::fromJson(j); }), mesaj);
    }

    // Here the nesting is already built into the value, so the text reader's depth limit plays no
    // part and the document reader has to refuse it without descending level by level.
    void derinIcIceDeger()
    {
        std::string metin(200000, '[');
        metin += std::string(200000, ']');
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        // The parsed value is moved into place. Copying it would recurse once per level and could
        // exhaust the stack.
        j["bicim"] = Json::parse(metin);
        QCOMPARE(dene(j), QString());
        // The message shortens the nested value to […] instead of writing it out.
        QCOMPARE(hataMesaji<BicimHatasi>([&] { ProgramBelgesi::fromJson(j); }),
                 QStringLiteral("Program biçimi tanınmadı ([…]). Programı güncelleyin."));
        // The format number is made valid again, so that reading gets past it to the nested value
        // in the teacher list.
        j["bicim"] = 1;
        j["atamalar"][0]["ogretmenler"] = Json::array();
        j["atamalar"][0]["ogretmenler"].push_back(Json::parse(metin));
        QCOMPARE(dene(j), QString());
    }
};

KAVROLA_TEST_GUISIZ(TstBelgeBulanik)
#include "tst_belge_bulanik.moc"
