/*
 * Derives texts, colours, seat marks, request bodies and file names from an exam record that is
 * only read. The free functions keep no exam state between calls, so an answer is as fresh as the
 * record passed in. Violations are split on one kind: desk mates get their own note, the rest feed
 * the red summary and the room count. The confirmed digest and the change note share the same
 * helpers for time and invigilators, so they judge a difference alike. GozetmenSecimi is the
 * stateful part: it is built from one room and then keeps the ticked ids in ticking order.
 */
#include "cekirdek/kelebek/kelebek_sinav_durumu.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <tuple>

namespace kelebek_sinav {

namespace {

// The violation kind that is kept apart: masaMetni counts only this one, while ihlalMetni and
// salonIhlalSayisi leave it out. koltukIsaretleri takes both but records the difference in its
// kural flag.
const QString sinavSira = QStringLiteral("sinav_sira");

} // namespace

// Positions wrap after seven, so position 9 gives palet[2]. The position must not be negative,
// because the remainder would be negative too and index outside the array; anahtarRengi therefore
// handles a failed lookup itself.
QRgb turRengi(qsizetype sira)
{
    return palet[size_t(sira % 7)];
}

// An unknown key shares its colour with the seventh type, since position 6 also leads to palet[6].
QRgb anahtarRengi(const QString &anahtar, const QStringList &anahtarlar)
{
    const qsizetype i = anahtarlar.indexOf(anahtar);
    return i < 0 ? palet[6] : turRengi(i);
}

// The three numbers are taken from the record as they stand; nothing is counted here.
QString ozetSatiri(const KelebekSinav &s)
{
    return QString::number(s.ogrenci) + QStringLiteral(" öğrenci · ") + QString::number(s.yerlesen) +
           QStringLiteral(" yerleşti · ") + QString::number(s.kapasite) + QStringLiteral(" koltuk");
}

// Any value other than "yok" and "sira" falls through to the separate-rooms text, so a new rule
// needs its own branch before the last return.
QString kuralMetni(const QString &kural)
{
    if (kural == QLatin1String("yok"))
        return {};
    if (kural == QLatin1String("sira"))
        return QStringLiteral("Sıra arkadaşı aynı cinsiyet");
    return QStringLiteral("Kızlar ve erkekler ayrı salonlarda");
}

QString yerlesmeyenMetni(const KelebekSinav &s)
{
    if (s.yerlesmeyen.isEmpty())
        return {};
    QStringList ilkler;
    // Names stop after four, but the count in front covers the whole list: with 6 unplaced
    // students the notice says 6, names four and ends the names with "…". With exactly four there
    // is no ellipsis.
    for (qsizetype i = 0; i < s.yerlesmeyen.size() && i < 4; ++i) {
        const KelebekYerlesmeyen &y = s.yerlesmeyen[i];
        ilkler.append(y.numara + QLatin1Char(' ') + y.ad + QLatin1Char(' ') + y.soyad);
    }
    return QString::number(s.yerlesmeyen.size()) +
           QStringLiteral(" öğrenci yerleşmedi (yerleşimden sonra listeye eklenmiş ya da sınıfı değişmiş): ") +
           ilkler.join(QStringLiteral(", ")) + (s.yerlesmeyen.size() > 4 ? QStringLiteral("…") : QString()) +
           QStringLiteral(". Yeniden karıştırın.");
}

QStringList yayinUyarilari(const KelebekSinav &s)
{
    // The table's order decides the order of the notices, not the order in which the reasons
    // arrive. A reason that is not in the table produces no notice, and one that arrives twice
    // still produces a single notice.
    static const std::pair<const char *, QString> uyarilar[] = {
        {"yerlesim",
         QStringLiteral("Yayından sonra şubeler, salonlar ya da sınava girmeyecekler değişti; yerleşim silindi. "
                        "\"Öğrencileri yerleştir\" ile yeniden yerleştirin ve çıktıları yeniden alın. Gözetmenler "
                        "görevlerini görmeye devam eder.")},
        {"zaman", QStringLiteral("Yayından sonra sınavın tarihi / saati değişti. \"Değişiklikleri yayınla\" ile bütün "
                                 "gözetmenlere yeni saati bildirin.")},
        {"gozetmen", QStringLiteral("Yayından sonra gözetmenler değişti. \"Değişiklikleri yayınla\" ile görevi "
                                    "değişenlere bildirim gönderin.")},
    };
    QStringList l;
    for (const auto &[neden, metin] : uyarilar) {
        if (s.yayinNedenleri.contains(QLatin1String(neden)))
            l.append(metin);
    }
    return l;
}

// Counts distinct violations, then lists distinct descriptions, and the two numbers may differ:
// three violations at different seats with the same wording give "3" and one text.
QString ihlalMetni(const KelebekSinav &s)
{
    using Anahtar = std::tuple<QString, qint64, std::optional<qint64>, QString>;
    std::vector<Anahtar> gorulen;
    QStringList metinler;
    for (const KelebekIhlal &i : s.ihlaller) {
        if (i.tur == sinavSira)
            continue;
        // Room, both seats and kind make up the identity. The seats are compared in their given
        // order, so 5 with 6 and 6 with 5 are two entries. A violation without a second seat
        // matches only another one without it.
        const Anahtar a{i.salonId, i.koltuk, i.koltuk2, i.tur};
        if (std::find(gorulen.begin(), gorulen.end(), a) != gorulen.end())
            continue;
        gorulen.push_back(a);
        const QString m = i.aciklama();
        if (!metinler.contains(m))
            metinler.append(m);
    }
    if (gorulen.empty())
        return {};
    return QString::number(gorulen.size()) + QStringLiteral(" kural ihlali var (kırmızı çerçeveli koltuklar): ") +
           metinler.join(QStringLiteral("; ")) + QStringLiteral(". Yeniden karıştırın ya da elle düzeltin.");
}

// Works like ihlalMetni with the kinds reversed. The key needs no kind because just one kind gets
// in; a repeated pair of seats in a room counts once.
QString masaMetni(const KelebekSinav &s)
{
    using Anahtar = std::tuple<QString, qint64, std::optional<qint64>>;
    std::vector<Anahtar> gorulen;
    for (const KelebekIhlal &i : s.ihlaller) {
        const Anahtar a{i.salonId, i.koltuk, i.koltuk2};
        if (i.tur == sinavSira && std::find(gorulen.begin(), gorulen.end(), a) == gorulen.end())
            gorulen.push_back(a);
    }
    if (gorulen.empty())
        return {};
    return QString::number(gorulen.size()) +
           QStringLiteral(" masada sıra arkadaşları aynı sınava giriyor (turuncu çerçeve). Bir düzeyin öğrencisi "
                          "çoksa bu kaçınılmaz olabilir.");
}

// Repeats are not removed here, so the rooms' counts may add up to more than the number ihlalMetni
// shows.
int salonIhlalSayisi(const KelebekSinav &s, const QString &salonId)
{
    return int(std::count_if(s.ihlaller.begin(), s.ihlaller.end(),
                             [&](const KelebekIhlal &i) { return i.salonId == salonId && i.tur != sinavSira; }));
}

// Keyed by seat number alone, which is enough because the violations are first narrowed to one
// room. A seat without a violation has no entry, so look seats up without assuming that they
// exist.
QHash<qint64, KoltukIsareti> koltukIsaretleri(const KelebekSinav &s, const QString &salonId)
{
    QHash<qint64, KoltukIsareti> isaretler;
    const auto isaretle = [&](qint64 koltuk, const KelebekIhlal &i) {
        // The index operator creates an empty mark on first use; later violations of the same seat
        // add to it.
        KoltukIsareti &k = isaretler[koltuk];
        const QString m = i.aciklama();
        if (!k.metinler.contains(m))
            k.metinler.append(m);
        // Once set, the flag stays set: a desk-mate entry that follows a rule violation must not
        // turn the seat back into a mere note.
        k.kural = k.kural || i.tur != sinavSira;
    };
    for (const KelebekIhlal &i : s.ihlaller) {
        if (i.salonId != salonId)
            continue;
        isaretle(i.koltuk, i);
        // A violation between two seats marks both with the same text; one without a second seat
        // marks only the first.
        if (i.koltuk2)
            isaretle(*i.koltuk2, i);
    }
    return isaretler;
}

// The pointer leads into the exam's own room list. It holds only while that exam lives and its
// list is unchanged, so don't pass a temporary or keep the result across a reload. An id that
// matches no room falls back to the first room as well.
const KelebekSinavSalonu *seciliSalon(const KelebekSinav &s, const std::optional<QString> &id)
{
    if (s.salonlar.isEmpty())
        return nullptr;
    if (id) {
        for (const KelebekSinavSalonu &salon : s.salonlar) {
            if (salon.salon.id == *id)
                return &salon;
        }
    }
    return &s.salonlar.front();
}

bool gozetmenVar(const KelebekSinav &s)
{
    return std::any_of(s.salonlar.begin(), s.salonlar.end(),
                       [](const KelebekSinavSalonu &salon) { return !salon.gozetmenler.isEmpty(); });
}

QString yayinDugmesi(const KelebekSinav &s)
{
    if (!s.yayinda)
        return QStringLiteral("Yayınla");
    return s.yayinBekliyor ? QStringLiteral("Değişiklikleri yayınla") : QStringLiteral("Yayında");
}

// Needs a placement, and is off while the exam is published with nothing waiting, which is exactly
// when yayinDugmesi reads "Yayında". A published exam whose placement was removed stays off until
// it is placed again, even with changes waiting.
bool yayinEtkin(const KelebekSinav &s, bool duzenlenebilir)
{
    return duzenlenebilir && s.yerlesti && !(s.yayinda && !s.yayinBekliyor);
}

// The question hangs on the placement and not on publication: a published exam whose placement was
// deleted has no manual moves to lose and is placed without asking. Publication only adds the
// sentence about the printouts.
std::optional<Onay> yerlestirmeOnayi(const KelebekSinav &s)
{
    if (!s.yerlesti)
        return std::nullopt;
    QString metin = QStringLiteral("Öğrenciler baştan yerleştirilir; elle yaptığınız yer değişiklikleri kaybolur.");
    if (s.yayinda)
        metin += QStringLiteral(" Sınav yayında: öğrencilerin yerleri değişir, çıktıları yeniden alın.");
    return Onay{QStringLiteral("Yeniden karıştır"), metin, QStringLiteral("Yeniden karıştır")};
}

// The first publish and a later one ask differently. The first depends on whether any room has an
// invigilator, a later one on the waiting reasons.
Onay yayinOnayi(const KelebekSinav &s)
{
    const QString dugme = QStringLiteral("Yayınla");
    if (!s.yayinda) {
        const QString baslik = QStringLiteral("Sınavı yayınla");
        if (gozetmenVar(s))
            return {baslik,
                    QStringLiteral("Gözetmenlere görevleri bildirim olarak gider; telefonda ve bilgisayarda \"Sınav "
                                   "görevlerim\"de görünür. Sınavdan 15 dakika önce hatırlatılır."),
                    dugme};
        return {baslik, QStringLiteral("Bu sınavda gözetmen atanmadığı için kimseye bildirim gitmez."), dugme};
    }
    const QString baslik = QStringLiteral("Değişiklikleri yayınla");
    // A time change concerns every invigilator, so its text wins even when "gozetmen" is waiting
    // too.
    if (s.yayinNedenleri.contains(QLatin1String("zaman")))
        return {baslik, QStringLiteral("Bütün gözetmenlere sınavın yeni tarihi / saati bildirilir."), dugme};
    return {baslik, QStringLiteral("Görevi değişen gözetmenlere bildirim gider."), dugme};
}

QString yayinMesaji(const KelebekSinav &s)
{
    return gozetmenVar(s) ? QStringLiteral("Sınav yayınlandı; gözetmenlere bildirim gitti.")
                          : QStringLiteral("Sınav yayınlandı.");
}

Onay silmeOnayi(const KelebekSinav &s)
{
    QString metin = QLatin1Char('"') + s.ad + QStringLiteral("\" silinir.");
    if (s.yayinda)
        metin += QStringLiteral(" Gözetmenlere iptal bildirimi gider.");
    metin += QStringLiteral(" Geri alınamaz.");
    return {QStringLiteral("Sınavı sil"), metin, QStringLiteral("Sil")};
}

Onay gozetmenAtamaOnayi()
{
    return {QStringLiteral("Gözetmenleri yeniden ata"),
            QStringLiteral("Bütün salonların gözetmenleri yeniden seçilir (en az görev alan önce)."),
            QStringLiteral("Yeniden ata")};
}

namespace {

// Maps room id to the list of invigilator ids. A room without invigilators is still present with
// an empty list, so adding or removing a room shows up in a comparison. The ids keep their order,
// so a mere reordering also counts as a difference.
Json sinavGozetmenleri(const KelebekSinav &s)
{
    Json g = Json::object();
    for (const KelebekSinavSalonu &salon : s.salonlar) {
        Json idler = Json::array();
        for (const KelebekGozetmen &k : salon.gozetmenler)
            idler.push_back(k.id.toStdString());
        g[salon.salon.id.toStdString()] = idler;
    }
    return g;
}

// A day that can't be read is shown as stored. The Turkish locale is set explicitly so that the
// month name doesn't follow the computer's settings: 2025-01-14 becomes "14 Ocak 2025".
QString sinavZamani(const KelebekSinav &s)
{
    const QDate gun = QDate::fromString(s.tarih, Qt::ISODate);
    const QString tarih = gun.isValid() ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(gun, QStringLiteral("d MMMM yyyy"))
                                        : s.tarih;
    return tarih + QStringLiteral(" · ") + s.saatMetni();
}

} // namespace

// The question's own words are part of the digest, so a state change that alters only the wording
// also makes two digests differ. The time goes in as displayed text, from the same helper that
// degisimNotu compares.
Json onaylananOz(const KelebekSinav &s, const Onay &onay)
{
    Json nedenler = Json::array();
    for (const QString &n : s.yayinNedenleri)
        nedenler.push_back(n.toStdString());
    return Json{{"soru", QString(onay.baslik + QLatin1Char('\n') + onay.metin).toStdString()},
                {"ad", s.ad.toStdString()},
                {"zaman", sinavZamani(s).toStdString()},
                {"yerlesti", s.yerlesti},
                {"yayinda", s.yayinda},
                {"nedenler", nedenler},
                {"gozetmenler", sinavGozetmenleri(s)}};
}

// Collects one phrase per difference and joins them with commas. The values named are the current
// ones, since the user has already seen the old ones.
QString degisimNotu(const KelebekSinav &gorulen, const KelebekSinav &simdi)
{
    QStringList ne;
    if (gorulen.ad != simdi.ad)
        ne << QStringLiteral("adı artık \"") + simdi.ad + QLatin1Char('"');
    if (sinavZamani(gorulen) != sinavZamani(simdi))
        ne << QStringLiteral("zamanı artık ") + sinavZamani(simdi);
    // Publication takes precedence over the reasons: an exam that was just published or withdrawn
    // gets that phrase alone. Reasons are compared only while the published state is equal, and a
    // list that has become empty adds nothing.
    if (gorulen.yayinda != simdi.yayinda)
        ne << (simdi.yayinda ? QStringLiteral("yayınlandı") : QStringLiteral("yayından kalktı"));
    else if (gorulen.yayinNedenleri != simdi.yayinNedenleri && !simdi.yayinNedenleri.isEmpty())
        ne << QStringLiteral("yayınlanmayı bekleyen değişiklikleri var");
    if (gorulen.yerlesti != simdi.yerlesti)
        ne << (simdi.yerlesti ? QStringLiteral("öğrenciler yerleştirildi") : QStringLiteral("yerleşimi silindi"));
    if (sinavGozetmenleri(gorulen) != sinavGozetmenleri(simdi))
        ne << QStringLiteral("gözetmenleri değişti");
    if (ne.isEmpty())
        return {};
    return QStringLiteral("Sınav siz bakarken başka bir yerden değişti: ") + ne.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

// The body carries every room, the others with the invigilators they already have, so the record
// passed in has to be current. If no room has the given id, the new list goes nowhere.
Json gozetmenGovdesi(const KelebekSinav &s, const QString &salonId, const QStringList &kullanicilar)
{
    Json salonlar = Json::array();
    for (const KelebekSinavSalonu &salon : s.salonlar) {
        QStringList idler;
        if (salon.salon.id == salonId) {
            idler = kullanicilar;
        } else {
            for (const KelebekGozetmen &g : salon.gozetmenler)
                idler.append(g.id);
        }
        salonlar.push_back(Json{{"salon_id", salon.salon.id.toStdString()}, {"kullanicilar", kelebek_modeli::jsonListesi(idler)}});
    }
    return Json{{"salonlar", std::move(salonlar)}};
}

Json degistirGovdesi(const KoltukRef &a, const KoltukRef &b)
{
    // Each inner brace is a pair that starts with a string, which is what makes the JSON library
    // build objects here and not arrays.
    return Json{{"a", {{"salon_id", a.salon.toStdString()}, {"koltuk", a.koltuk}}},
                {"b", {{"salon_id", b.salon.toStdString()}, {"koltuk", b.koltuk}}}};
}

Json koltukOzu(const KelebekSinav &s, const KoltukRef &koltuk)
{
    for (const KelebekSinavSalonu &salon : s.salonlar) {
        if (salon.salon.id != koltuk.salon)
            continue;
        const KelebekSalon &g = salon.salon;
        const KelebekYer *yer = salon.yer(koltuk.koltuk);
        // Seats are numbered from 1 up to and including koltukSayisi. The student is reported
        // independently of usability, so someone sitting on a closed seat still appears.
        return Json{{"kullanilir", koltuk.koltuk >= 1 && koltuk.koltuk <= g.koltukSayisi() && !g.kapali.count(koltuk.koltuk)},
                    {"ogrenci", yer ? Json(yer->ogrenciId.toStdString()) : Json()}};
    }
    // The room is no longer in the session: the same two keys are returned, so that the digests
    // stay comparable.
    return Json{{"kullanilir", false}, {"ogrenci", nullptr}};
}

// Leaves out the room being edited; otherwise its own invigilators would count as busy in
// GozetmenSecimi.
QSet<QString> digerGozetmenler(const KelebekSinav &s, const QString &salonId)
{
    QSet<QString> idler;
    for (const KelebekSinavSalonu &salon : s.salonlar) {
        if (salon.salon.id == salonId)
            continue;
        for (const KelebekGozetmen &g : salon.gozetmenler)
            idler.insert(g.id);
    }
    return idler;
}

QString temizAd(const QString &metin)
{
    static const QString yasak = QStringLiteral("\\/:*?\"<>|");
    QString sonuc;
    sonuc.reserve(metin.size());
    for (const QChar c : metin) {
        if (c.category() == QChar::Other_Control)
            continue;
        sonuc.append(yasak.contains(c) ? QLatin1Char('-') : c);
    }
    // A name that starts with a dot would be hidden.
    qsizetype nokta = 0;
    // Dots are counted on the finished text, after control characters have gone, so one hidden
    // behind a control character is caught too. "..a/b" becomes "a-b", and a name made only of
    // dots becomes empty.
    while (nokta < sonuc.size() && sonuc[nokta] == QLatin1Char('.'))
        ++nokta;
    return sonuc.mid(nokta);
}

QString dosyaKoku(const KelebekSinav &s)
{
    const QDate gun = QDate::fromString(s.tarih, QStringLiteral("yyyy-MM-dd"));
    // Cleaning runs over the joined text because an unreadable day is inserted raw and may hold a
    // slash itself.
    return temizAd(s.ad + QLatin1Char('_') + (gun.isValid() ? gun.toString(QStringLiteral("dd.MM.yyyy")) : s.tarih));
}

// Returns an empty name for an unknown kind, and for "tek_salon" without a room, so callers must
// be ready for that. The room's name is cleaned separately because dosyaKoku covers only the
// exam's name and day.
QString dosyaAdi(const QString &tur, const KelebekSinav &s, const KelebekSinavSalonu *salon)
{
    const QString kok = dosyaKoku(s);
    static const QHash<QString, QString> onekler{
        {QStringLiteral("salon"), QStringLiteral("Salon_Listeleri_")},
        {QStringLiteral("sube"), QStringLiteral("Sube_Listeleri_")},
        {QStringLiteral("yoklama"), QStringLiteral("Yoklama_Imza_")},
        {QStringLiteral("gozetmen"), QStringLiteral("Gozetmen_Cizelgesi_")},
        {QStringLiteral("zarf"), QStringLiteral("Zarf_Dagilimi_")},
    };
    if (const auto it = onekler.constFind(tur); it != onekler.cend())
        return *it + kok + QStringLiteral(".pdf");
    if (tur == QLatin1String("tek_salon") && salon)
        return QStringLiteral("Salon_") + temizAd(salon->salon.ad) + QLatin1Char('_') + kok + QStringLiteral(".pdf");
    if (tur == QLatin1String("excel"))
        return QStringLiteral("Kelebek_") + kok + QStringLiteral(".xlsx");
    return {};
}

// Columns follow sinavTurleri, and every row has one cell per column in that order.
ZarfTablosu zarfTablosu(const KelebekSinav &s)
{
    ZarfTablosu t;
    t.turler = s.sinavTurleri();
    // Filled with zeros up front because the loop adds to the totals by index.
    t.turToplamlari = QList<qint64>(t.turler.size(), 0);
    for (const KelebekSinavSalonu &salon : s.salonlar) {
        if (salon.yerler().empty())
            continue;
        const QHash<QString, qint64> kagit = s.kagitlar(salon);
        // The row total is the room's student count, not the sum of its cells. The grand total
        // adds up these row totals.
        ZarfSatiri satir{salon.salon.ad, {}, salon.ogrenciSayisi()};
        for (qsizetype i = 0; i < t.turler.size(); ++i) {
            const auto it = kagit.constFind(t.turler[i].anahtar);
            // A missing type stays without a value instead of 0, so "none here" can be told from a
            // count. With 12 and 8 papers of a type in two rooms, its total is 20.
            satir.sayilar.append(it == kagit.cend() ? std::nullopt : std::optional<qint64>(*it));
            if (it != kagit.cend())
                t.turToplamlari[i] += *it;
        }
        t.toplam += satir.toplam;
        t.satirlar.append(std::move(satir));
    }
    return t;
}

} // namespace kelebek_sinav

// ---- GozetmenSecimi

GozetmenSecimi::GozetmenSecimi(const KelebekSinavSalonu &salon, QList<KelebekOgretmeni> ogretmenler,
                               QSet<QString> digerSalonlar, QMap<QString, GozetmenDurumu> durumlar)
    : salonAdi_(salon.salon.ad), istenen_(salon.gozetmenSayisi), ogretmenler_(std::move(ogretmenler)),
      diger_(std::move(digerSalonlar)), durumlar_(std::move(durumlar))
{
    // Keeps the first of any repeated id: a duplicate would take up a place under the limit.
    for (const KelebekGozetmen &g : salon.gozetmenler) {
        if (!secili_.contains(g.id))
            secili_.append(g.id);
    }
}

// The limit moves with the selection. If 1 is wanted but 3 are already assigned, it is 3; after
// one is unticked it is 2, and so on down to 1. An existing surplus is thus kept but can't grow
// back.
qint64 GozetmenSecimi::sinir() const
{
    return std::max<qint64>({1, istenen_, secili_.size()});
}

QString GozetmenSecimi::baslik() const
{
    return salonAdi_ + QStringLiteral(": gözetmen (en çok ") + QString::number(sinir()) + QLatin1Char(')');
}

// Duty on that day (nobet) does not make a teacher busy; it only earns a mark in isaretler.
bool GozetmenSecimi::mesgul(const QString &id) const
{
    if (diger_.contains(id))
        return true;
    const auto it = durumlar_.constFind(id);
    return it != durumlar_.cend() && it->sinav.has_value();
}

QList<KelebekOgretmeni> GozetmenSecimi::liste(const QString &arama) const
{
    // Plain lower-casing, not the Turkish folding: the search box is meant to
    // be a simple "contains" over the names as they are written.
    const QString aranan = arama.toLower();
    QList<KelebekOgretmeni> l;
    for (const KelebekOgretmeni &o : ogretmenler_) {
        if (aranan.isEmpty() || o.adSoyad.toLower().contains(aranan))
            l.append(o);
    }
    // When exactly one of the two is busy, the free one goes first, which is why the answer is
    // whether b is busy. Names are compared by character code and not by the Turkish alphabet;
    // full ties keep their incoming order.
    std::stable_sort(l.begin(), l.end(), [this](const KelebekOgretmeni &a, const KelebekOgretmeni &b) {
        const bool ma = mesgul(a.id);
        const bool mb = mesgul(b.id);
        if (ma != mb)
            return mb;
        if (a.gorevSayisi != b.gorevSayisi)
            return a.gorevSayisi < b.gorevSayisi;
        return QString::compare(a.adSoyad, b.adSoyad, Qt::CaseSensitive) < 0;
    });
    return l;
}

// A busy teacher's tick can't be changed in either direction, so one who is already in the
// selection is not removed by unticking.
void GozetmenSecimi::isaretle(const QString &id, bool secili)
{
    if (mesgul(id))
        return;
    if (!secili) {
        secili_.removeAll(id);
        return;
    }
    if (secili_.contains(id))
        return;
    // The limit is never below the selection's size, so dropping one always makes enough room.
    // With a limit of 2 and A, B ticked, ticking C leaves B, C.
    if (secili_.size() >= sinir())
        secili_.removeFirst();
    secili_.append(id);
}

QList<GozetmenSecimi::Isaret> GozetmenSecimi::isaretler(const QString &id) const
{
    QList<Isaret> l;
    if (diger_.contains(id))
        l.append({QStringLiteral("Bu sınavda başka salonda"), 0xFF6B6259});
    const auto it = durumlar_.constFind(id);
    if (it == durumlar_.cend())
        return l;
    if (it->sinav)
        l.append({QStringLiteral("Aynı saatte: ") + *it->sinav, kelebek_sinav::kirmizi});
    if (it->nobet) {
        // An empty duty text still means on duty, just without a detail to show.
        l.append({it->nobet->isEmpty() ? QStringLiteral("O gün nöbetçi") : QStringLiteral("O gün nöbetçi: ") + *it->nobet,
                  kelebek_sinav::turuncu});
    }
    return l;
}

QString GozetmenSecimi::altYazi(const KelebekOgretmeni &o)
{
    QString m = QString::number(o.gorevSayisi) + QStringLiteral(" gözetmenlik (bu öğretim yılı)");
    if (o.rol == QLatin1String("yonetici"))
        m += QStringLiteral(" · yönetici");
    return m;
}
