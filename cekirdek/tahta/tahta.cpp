/*
 * Turns the service's answers about boards, daily codes and announcements into records, and builds
 * the Turkish texts, questions and notices shown for them. The functions keep no state of their
 * own: JSON goes in through the readers, and records or texts come out. Daily codes are read
 * strictly and throw TurHatasi when a needed text is missing, while board and announcement records
 * fill gaps with empty values. Before a write, what the user saw and what a fresh list holds can
 * be put into the same JSON shape, and the change texts then tell the user how the two differ.
 */
#include "cekirdek/tahta/tahta.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/tablolar/excel_okuma.h"

#include <QHash>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace tahta {

namespace {

const QString ayrac = QStringLiteral("  •  ");

// None for a missing key, null or another kind, so the caller decides whether a gap matters.
// gerekliMetin is the strict counterpart, which throws.
std::optional<QString> metinDegeri(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// A text the record must hold when its object is present.
QString gerekliMetin(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_string())
        throw TurHatasi(std::string(anahtar) + " metin değil");
    return QString::fromStdString(it->get<std::string>());
}

// Only a JSON true counts; a missing key or another kind is false, so a board with no "cevrimici"
// is shown as not connected.
bool dogru(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it != nesne.end() && it->is_boolean() && it->get<bool>();
}

// A whole number as text, "?" for anything else.
QString sayiMetni(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_number())
        return QStringLiteral("?");
    // A float is printed without decimals, so 12.0 gives "12".
    if (it->is_number_float())
        return QString::number(it->get<double>(), 'f', 0);
    // Asked before the signed case, because a value above the qint64 range would not survive being
    // read as signed.
    if (it->is_number_unsigned())
        return QString::number(it->get<quint64>());
    return QString::number(it->get<qint64>());
}

// A version piece as a decimal number without leading zeros; "0" for a piece
// that is not a number.
QString surumParcasi(const QString &parca)
{
    // Emptiness is tested separately since all_of is true for an empty text. Only 0 to 9 pass, so
    // "2-beta" counts as "0" as a whole.
    if (parca.isEmpty() || !std::all_of(parca.begin(), parca.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return QStringLiteral("0");
    qsizetype i = 0;
    // Stops before the last digit, so "007" gives "7" and "000" still gives "0". surumKarsilastir
    // and fark depend on this form.
    while (i < parca.size() - 1 && parca[i] == QLatin1Char('0'))
        ++i;
    return parca.mid(i);
}

QStringList surumParcalari(const QString &surum)
{
    // What follows a "+" plays no part in the order: "1.4.2+7" gives the pieces 1, 4 and 2.
    const QString cekirdek = surum.section(QLatin1Char('+'), 0, 0);
    QStringList sayilar;
    for (const QString &p : cekirdek.split(QLatin1Char('.')))
        sayilar << surumParcasi(p);
    return sayilar;
}

// a − b of two decimal texts, capped to the int range.
int fark(const QString &a, const QString &b)
{
    // Numbers of up to 18 digits fit into qint64, and so does their difference, which is then
    // capped to the int range.
    if (a.size() <= 18 && b.size() <= 18) {
        const qint64 f = a.toLongLong() - b.toLongLong();
        return int(std::clamp<qint64>(f, INT_MIN + 1, INT_MAX));
    }
    // Without leading zeros the number with more digits is the larger. The low end is INT_MIN + 1
    // so that a caller may negate the result without overflow.
    if (a.size() != b.size())
        return a.size() > b.size() ? INT_MAX : INT_MIN + 1;
    // For equal lengths the order of the texts is the order of the numbers.
    const int k = QString::compare(a, b);
    return k == 0 ? 0 : (k > 0 ? INT_MAX : INT_MIN + 1);
}

// The records of a list in an answer; TurHatasi when the key holds no list,
// elements that are not objects skipped.
template <typename Kayit>
QList<Kayit> kayitlar(const Json &cevap, const char *anahtar)
{
    const auto it = cevap.find(anahtar);
    if (it == cevap.end() || !it->is_array())
        throw TurHatasi(std::string(anahtar) + " liste değil");
    QList<Kayit> liste;
    for (const Json &k : *it) {
        if (k.is_object())
            liste << Kayit::fromJson(k);
    }
    return liste;
}

const QLocale &turkce()
{
    // A fixed locale gives Turkish day and month names whatever language the computer is set to.
    static const QLocale yerel(QLocale::Turkish, QLocale::Turkey);
    return yerel;
}

} // namespace

GecersizKimlik::GecersizKimlik()
    : std::invalid_argument("geçersiz kimlik")
{
}

QString parca(const QString &kimlik)
{
    // Percent-encoding leaves "." and ".." as they are, and in a path they mean the current and
    // the parent level; an empty id would leave its place in the path empty. In each case the
    // request would name another resource.
    if (kimlik.isEmpty() || kimlik == QLatin1String(".") || kimlik == QLatin1String(".."))
        throw GecersizKimlik();
    return api::kodla(kimlik);
}

QString turkceTarih(const QDate &gun, const QString &kalip)
{
    return turkce().toString(gun, kalip);
}

// --- Daily codes

std::optional<Sifre> sifre(const Json &deger)
{
    // Null or a missing code is a normal answer and gives none, but an object that is there must
    // be complete: gerekliMetin throws when its date or code is not a text.
    if (!deger.is_object())
        return std::nullopt;
    Sifre s;
    s.tarih = gerekliMetin(deger, "tarih");
    s.sifre = gerekliMetin(deger, "sifre");
    return s;
}

// An answer that is not an object gives an empty record. Inside an object, missing codes are
// allowed, but one malformed code or board name throws and the whole answer is given up.
SifreCevabi SifreCevabi::oku(const Json &cevap)
{
    SifreCevabi c;
    if (!cevap.is_object())
        return c;
    c.bugun = sifre(cevap.value("bugun", Json()));
    c.yarin = sifre(cevap.value("yarin", Json()));
    const Json eski = cevap.value("eski", Json());
    if (eski.is_object()) {
        // Filled completely before it is put into the result, and "tahtalar" must be a list of
        // texts.
        EskiSifre e;
        e.bugun = gerekliMetin(eski, "bugun");
        const auto tahtalar = eski.find("tahtalar");
        if (tahtalar == eski.end() || !tahtalar->is_array())
            throw TurHatasi("tahtalar liste değil");
        for (const Json &ad : *tahtalar) {
            if (!ad.is_string())
                throw TurHatasi("tahta adı metin değil");
            e.tahtalar << QString::fromStdString(ad.get<std::string>());
        }
        c.eski = e;
    }
    return c;
}

// Looks up the code for `bugun` in a stored copy of an answer. The two levels of the result
// differ: an empty outer value means that the copy cannot be read, an empty inner one that it is
// readable but holds no code for this day.
std::optional<std::optional<Sifre>> saklanandan(const QString &kopya, const QString &bugun)
{
    const QByteArray bayt = kopya.toUtf8();
    // The last argument turns parse exceptions off, so a damaged copy comes back as a discarded
    // value and is caught by the test below.
    const Json deger = Json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
    if (deger.is_discarded() || !deger.is_object())
        return std::nullopt;
    try {
        // Both days are tried because the copy may be from the day before, when today's code stood
        // under "yarin". The dates are compared as texts, so `bugun` must be written the way the
        // service writes them.
        for (const char *anahtar : {"bugun", "yarin"}) {
            const std::optional<Sifre> aday = sifre(deger.value(anahtar, Json()));
            if (aday && aday->tarih == bugun)
                return std::optional<Sifre>(aday);
        }
    } catch (const TurHatasi &) {
        return std::nullopt;
    }
    // This fills the outer value with an empty inner one. Returning std::nullopt here would tell
    // the caller that the copy is unreadable.
    return std::optional<Sifre>();
}

QString bolunmus(const QString &sifre)
{
    if (sifre.size() <= 3)
        return sifre;
    // One blank after the third character: "123456" gives "123 456". Codes of three characters or
    // fewer stay whole.
    return sifre.left(3) + QLatin1Char(' ') + sifre.mid(3);
}

QString kartSatiri(const std::optional<Sifre> &bugun, const std::optional<Sifre> &yarin, bool gorunur,
                   bool internetsiz)
{
    QStringList parcalar;
    if (bugun) {
        // A date that cannot be read is shown as the service wrote it, so the line does not lose
        // its day.
        const QDate gun = QDate::fromString(bugun->tarih, Qt::ISODate);
        parcalar << (gun.isValid() ? turkceTarih(gun, QStringLiteral("d MMMM dddd")) : bugun->tarih);
    }
    // Tomorrow's code is added only while the codes are visible, since this line would otherwise
    // give it away on a hidden card.
    if (gorunur && yarin)
        parcalar << QStringLiteral("yarın ") + bolunmus(yarin->sifre);
    // The offline mark belongs to today's stored code and is left out when there is none.
    if (internetsiz && bugun)
        parcalar << QStringLiteral("internetsiz (saklanan)");
    return parcalar.join(ayrac);
}

QString eskiSifreSatiri(const EskiSifre &eski)
{
    return QStringLiteral("Henüz yeni şifreyi almamış tahtalarda (") + eski.tahtalar.join(QStringLiteral(", "))
        + QStringLiteral(") eski şifre: ") + bolunmus(eski.bugun);
}

// --- Boards

TahtaKaydi TahtaKaydi::fromJson(const Json &nesne)
{
    // id and ad fall back to empty texts, while the last-seen time, version and MAC stay none when
    // absent. durumMetni relies on this to tell a board that never connected from one seen
    // earlier.
    TahtaKaydi t;
    if (!nesne.is_object())
        return t;
    t.id = metinDegeri(nesne, "id").value_or(QString());
    t.ad = metinDegeri(nesne, "ad").value_or(QString());
    t.cevrimici = dogru(nesne, "cevrimici");
    t.kilitli = dogru(nesne, "kilitli");
    t.sonGorulme = metinDegeri(nesne, "son_gorulme");
    t.surum = metinDegeri(nesne, "surum");
    t.mac = metinDegeri(nesne, "mac");
    return t;
}

QList<TahtaKaydi> tahtalar(const Json &cevap)
{
    return kayitlar<TahtaKaydi>(cevap, "tahtalar");
}

int surumKarsilastir(const QString &a, const QString &b)
{
    const QStringList x = surumParcalari(a);
    const QStringList y = surumParcalari(b);
    // Only the first three pieces count, and a missing one is 0, so "1.4" equals "1.4.0". The
    // first difference decides: "1.10.0" against "1.9.3" gives 10 - 9 = 1, where a comparison of
    // the texts would put 1.9.3 higher.
    for (int i = 0; i < 3; ++i) {
        const QString p = i < x.size() ? x[i] : QStringLiteral("0");
        const QString q = i < y.size() ? y[i] : QStringLiteral("0");
        // Comparing the pieces as texts is enough because surumParcasi has removed leading zeros.
        if (p != q)
            return fark(p, q);
    }
    return 0;
}

QString once(const QDateTime &sonGorulme, const QDateTime &simdi)
{
    // Divisions cut downwards: 90 minutes make 1 hour and give "1 saat önce". A time slightly
    // ahead of `simdi`, from clocks that differ, gives a negative span and falls under "az önce".
    const qint64 ms = sonGorulme.msecsTo(simdi);
    const qint64 dakika = ms / 60000;
    const qint64 saat = ms / 3600000;
    if (dakika < 1)
        return QStringLiteral("az önce");
    if (dakika < 60)
        return QString::number(dakika) + QStringLiteral(" dk önce");
    if (saat < 24)
        return QString::number(saat) + QStringLiteral(" saat önce");
    // From 24 hours on, the time itself is shown, changed to the local zone of this computer.
    return turkce().toString(sonGorulme.toLocalTime(), QStringLiteral("d MMM HH:mm"));
}

QString durumMetni(const TahtaKaydi &tahta, const QDateTime &simdi)
{
    // The lock state is told only for a connected board; for others the last contact is shown
    // instead.
    if (tahta.cevrimici)
        return tahta.kilitli ? QStringLiteral("Bağlı  •  kilitli") : QStringLiteral("Bağlı  •  açık");
    if (!tahta.sonGorulme)
        return QStringLiteral("Henüz bağlanmadı");
    const QDateTime an = QDateTime::fromString(*tahta.sonGorulme, Qt::ISODateWithMs);
    // A time the service wrote in a form we cannot read still tells that the
    // board was seen; only when is unknown.
    if (!an.isValid())
        return QStringLiteral("Bağlı değil");
    return QStringLiteral("Bağlı değil  •  son ") + once(an, simdi);
}

// Gives positions in `liste` and not copies, so they hold only as long as the caller's list stays
// the same.
QList<qsizetype> suz(const QList<TahtaKaydi> &liste, const QString &aranan)
{
    // Search text and board names go through the same key function, so they are compared in the
    // same form. An empty key lets every board through.
    const QString anahtar = excel_okuma::aramaAnahtari(aranan);
    QList<qsizetype> sonuc;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (anahtar.isEmpty() || excel_okuma::aramaAnahtari(liste[i].ad).contains(anahtar))
            sonuc << i;
    }
    return sonuc;
}

int bagliSayisi(const QList<TahtaKaydi> &liste)
{
    return int(std::count_if(liste.begin(), liste.end(), [](const TahtaKaydi &t) { return t.cevrimici; }));
}

Guncelleme guncelleme(const TahtaKaydi &tahta, const std::optional<QString> &enYeniSurum)
{
    const QString v = tahta.surum.value_or(QString());
    Guncelleme g;
    // A board without a version has an empty text here, which compares as 0.0.0, so any newest
    // version above that is offered. When the newest version is unknown nothing is offered, and
    // the board's own version is shown.
    g.yeniVar = enYeniSurum && surumKarsilastir(*enYeniSurum, v) > 0;
    if (g.yeniVar) {
        g.baslik = QStringLiteral("Programı güncelle");
        g.satir = QStringLiteral("Tahtada ") + (v.isEmpty() ? QStringLiteral("?") : v)
            + QStringLiteral(", yeni sürüm ") + *enYeniSurum;
    } else {
        g.baslik = QStringLiteral("Program güncel");
        g.satir = v.isEmpty() ? QStringLiteral("Sürüm bilinmiyor") : QStringLiteral("Sürüm ") + v;
    }
    return g;
}

QString cikarSatiri(const TahtaKaydi &tahta)
{
    // Absent and empty values are treated alike; with neither MAC nor version the line is empty.
    QStringList parcalar;
    if (tahta.mac && !tahta.mac->isEmpty())
        parcalar << QStringLiteral("MAC ") + *tahta.mac;
    if (tahta.surum && !tahta.surum->isEmpty())
        parcalar << QStringLiteral("Sürüm ") + *tahta.surum;
    return parcalar.join(ayrac);
}

// --- Commands

std::optional<Onay> komutOnayi(const QString &komut, const TahtaKaydi &tahta,
                               const std::optional<QString> &enYeniSurum)
{
    // Commands not handled below, such as "ac" and "kilitle", give none and so have no question to
    // ask. The last field of Onay is false for "guncelle" alone among the questions built here.
    const QString kayip = QStringLiteral("Tahtada açık olan çalışmalar kaybolabilir.");
    if (komut == QLatin1String("kapat"))
        return Onay{tahta.ad + QStringLiteral(" kapatılsın mı?"), kayip, QStringLiteral("Kapat"), true};
    if (komut == QLatin1String("yeniden_baslat"))
        return Onay{tahta.ad + QStringLiteral(" yeniden başlatılsın mı?"), kayip, QStringLiteral("Yeniden başlat"),
                    true};
    if (komut == QLatin1String("guncelle")) {
        const QString v = tahta.surum && !tahta.surum->isEmpty() ? *tahta.surum : QStringLiteral("?");
        return Onay{tahta.ad + QStringLiteral(" güncellensin mi?"),
                    QStringLiteral("Kilit programı ") + v + QStringLiteral(" sürümünden ")
                        + enYeniSurum.value_or(QString())
                        + QStringLiteral(" sürümüne güncellenir. Kilit ekranı birkaç saniye kapanıp yeniden açılır."),
                    QStringLiteral("Güncelle"), false};
    }
    if (komut == QLatin1String("kaldir"))
        return Onay{QStringLiteral("Kilit programı ") + tahta.ad + QStringLiteral(" tahtasından kaldırılsın mı?"),
                    QStringLiteral("Tahta kilitsiz kalır ve okuldan çıkarılır. Yeniden kullanmak için kilit programı "
                                   "tahtaya yeniden kurulmalı ve karekodu yeniden okutulmalı."),
                    QStringLiteral("Kaldır"), true};
    return std::nullopt;
}

Onay hepsineOnayi(const QString &komut)
{
    // Any command other than "kapat" gets the question about locking, so a new command for all
    // boards needs its own branch here.
    if (komut == QLatin1String("kapat"))
        return {QStringLiteral("Bütün tahtalar kapatılsın mı?"),
                QStringLiteral("Okuldaki bütün tahtalar kapanır. Tahtalarda açık olan çalışmalar kaybolabilir."),
                QStringLiteral("Hepsini kapat"), true};
    return {QStringLiteral("Bütün tahtalar kilitlensin mi?"),
            QStringLiteral("Okuldaki bütün tahtalar kilit ekranına döner."), QStringLiteral("Hepsini kilitle"), true};
}

Bildirim komutBildirimi(const QString &komut, const QString &ad, const Json &cevap)
{
    const bool bagli = dogru(cevap, "cevrimici");
    // "guncelle" and "kaldir" are handled before the connection test because their texts hold
    // whether or not the board is connected; only the flag beside the text tells the difference.
    if (komut == QLatin1String("guncelle"))
        return {ad + QStringLiteral(": güncelleme başladı. Tahta paketi indirip kurar; bir iki dakika sonra sürüm ")
                    + metinDegeri(cevap, "surum").value_or(QStringLiteral("?")) + QStringLiteral(" görünür."),
                !bagli};
    if (komut == QLatin1String("kaldir"))
        return {ad + QStringLiteral(": kilit programı kaldırılıyor; tahta listeden çıkarıldı."), !bagli};
    // Past this point the board is connected, so the notices below can say that the command was
    // sent and pass false.
    if (!bagli)
        return {ad + QStringLiteral(" şu anda bağlı değil. Tahta 20 saniye içinde bağlanırsa komut ona ulaşır."), true};
    // The last branch takes every remaining command, so one added without its own label would be
    // announced as a restart.
    QString etiket;
    if (komut == QLatin1String("ac"))
        etiket = QStringLiteral("Kilit açma");
    else if (komut == QLatin1String("kilitle"))
        etiket = QStringLiteral("Kilitleme");
    else if (komut == QLatin1String("kapat"))
        etiket = QStringLiteral("Kapatma");
    else
        etiket = QStringLiteral("Yeniden başlatma");
    return {ad + QStringLiteral(": ") + etiket + QStringLiteral(" komutu gönderildi."), false};
}

QString hepsineBildirimi(const Json &cevap)
{
    // With "toplam" 12 and "cevrimici" 9 the text speaks of 12 boards sent to and 9 connected now;
    // a missing number shows as "?".
    return sayiMetni(cevap, "toplam") + QStringLiteral(" tahtaya gönderildi; ") + sayiMetni(cevap, "cevrimici")
        + QStringLiteral(" tahta şu anda bağlı.");
}

// --- Writes on what the list showed

Json gorulenTahta(const TahtaKaydi &tahta)
{
    // A missing MAC is written as an explicit null. Both the seen and the fresh record then have
    // the same keys, and a comparison shows real changes only.
    return Json{{"ad", tahta.ad.toStdString()}, {"mac", tahta.mac ? Json(tahta.mac->toStdString()) : Json()}};
}

// Gives the board in the same shape as gorulenTahta, or null when the id is no longer in the list.
// An answer without a list throws in tahtalar, so a bad answer is not mistaken for a removed
// board.
Json listedekiTahta(const Json &cevap, const QString &id)
{
    for (const TahtaKaydi &t : tahtalar(cevap)) {
        if (t.id == id)
            return gorulenTahta(t);
    }
    return Json();
}

Json tahtaKimlikleri(const QList<TahtaKaydi> &liste)
{
    // Started as an array so that an empty list gives [] and not null.
    Json l = Json::array();
    for (const TahtaKaydi &t : liste)
        l.push_back(Json{{"id", t.id.toStdString()}, {"ad", t.ad.toStdString()}});
    return l;
}

// `simdi` must be an object, as gorulenTahta builds it: value() throws on the null that stands for
// a board no longer listed, so that case has to be handled before this text is asked for.
QString tahtaDegisimMetni(const QString &ad, const Json &simdi)
{
    return ad + QStringLiteral(" siz bakarken başka bir yerden değişti: bu kayıt artık “")
        + QString::fromStdString(simdi.value("ad", std::string())) + QStringLiteral("” tahtası.");
}

// Both arguments are arrays as tahtaKimlikleri builds them. Boards are matched by id, so a new
// name counts as a rename and not as one board removed and another added.
QString tahtalarDegisimMetni(const Json &gorulen, const Json &simdi)
{
    const auto adlar = [](const Json &liste) {
        QHash<QString, QString> h;
        for (const Json &t : liste)
            h.insert(QString::fromStdString(t.value("id", std::string())), QString::fromStdString(t.value("ad", std::string())));
        return h;
    };
    // This local map hides the function once() within this body.
    const QHash<QString, QString> once = adlar(gorulen);
    const QHash<QString, QString> sonra = adlar(simdi);
    QStringList eklenen, cikarilan, adiDegisen;
    // The arrays are walked, not the hashes, because a QHash has no fixed order and the names
    // should appear as in the list. If A and B with ids 1 and 2 were seen, and ids 1 and 3 are now
    // A2 and C, then C is added, B removed and A → A2 renamed.
    for (const Json &t : simdi) {
        const QString id = QString::fromStdString(t.value("id", std::string()));
        if (!once.contains(id))
            eklenen << sonra.value(id);
        else if (once.value(id) != sonra.value(id))
            adiDegisen << once.value(id) + QStringLiteral(" → ") + sonra.value(id);
    }
    for (const Json &t : gorulen) {
        const QString id = QString::fromStdString(t.value("id", std::string()));
        if (!sonra.contains(id))
            cikarilan << once.value(id);
    }
    QStringList parcalar;
    if (!eklenen.isEmpty())
        parcalar << QStringLiteral("eklenen: ") + eklenen.join(QStringLiteral(", "));
    if (!cikarilan.isEmpty())
        parcalar << QStringLiteral("çıkarılan: ") + cikarilan.join(QStringLiteral(", "));
    if (!adiDegisen.isEmpty())
        parcalar << QStringLiteral("adı değişen: ") + adiDegisen.join(QStringLiteral(", "));
    // The count is that of the fresh list, because the command will go to those boards and not to
    // the ones the user saw.
    return QStringLiteral("Okulun tahtaları siz bakarken başka bir yerden değişti: ") + parcalar.join(QStringLiteral("; "))
        + QStringLiteral(". Komut şimdi ") + QString::number(simdi.size()) + QStringLiteral(" tahtaya gider.");
}

// --- Maintenance code

std::optional<int> bakimSaati(const QString &saat)
{
    // In an ISO date and time the hour stands at positions 11 and 12, after ten characters of date
    // and one separator; a shorter text has no such positions.
    if (saat.size() < 13)
        return std::nullopt;
    const char16_t a = saat[11].unicode();
    const char16_t b = saat[12].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return std::nullopt;
    // The characters '0' and '9' give 0 * 10 + 9 = 9. The hour is taken as written, with no change
    // of time zone.
    return (a - u'0') * 10 + (b - u'0');
}

QString bakimMetni(int saat)
{
    // The time shown is the end of the following hour: for 9 it is "10:59", and for 23 the
    // remainder brings it round to "00:59".
    return QStringLiteral("Yalnızca bu tahtada geçer. Kilit ekranında \"Bakım\"a girilirse kilit, tahta yeniden "
                          "başlayana kadar kapanır; kilit programını tahtadan kaldırırken de bu şifre sorulur. ")
        + QStringLiteral("%1").arg((saat + 1) % 24, 2, 10, QLatin1Char('0'))
        + QStringLiteral(":59'a kadar geçerli; saat başı değişir. Yalnızca yöneticiler görür; öğretmen ve "
                         "öğrencilerle paylaşmayın.");
}

// --- Announcements

Duyuru Duyuru::fromJson(const Json &nesne)
{
    Duyuru d;
    if (!nesne.is_object())
        return d;
    // The id is read by json_okuma::kimlik, while a board's id is taken only as a text. "bitis"
    // stays none when absent, which duyuruDurumu shows as having no end.
    d.id = json_okuma::kimlik(nesne).value_or(QString());
    d.metin = metinDegeri(nesne, "metin").value_or(QString());
    d.bitis = metinDegeri(nesne, "bitis");
    d.gecerli = dogru(nesne, "gecerli");
    d.olusturan = metinDegeri(nesne, "olusturan").value_or(QString());
    return d;
}

QList<Duyuru> duyurular(const Json &cevap)
{
    return kayitlar<Duyuru>(cevap, "duyurular");
}

Json gorulenDuyuru(const Duyuru &duyuru)
{
    // A missing end is written as null, so that this record and the one from listedekiDuyuru have
    // the same keys when compared.
    return Json{{"metin", duyuru.metin.toStdString()}, {"bitis", duyuru.bitis ? Json(duyuru.bitis->toStdString()) : Json()}};
}

// Null means that the announcement is no longer in the list; an answer without a list throws
// instead.
Json listedekiDuyuru(const Json &cevap, const QString &id)
{
    for (const Duyuru &d : duyurular(cevap)) {
        if (d.id == id)
            return gorulenDuyuru(d);
    }
    return Json();
}

QString duyuruDegisimMetni(const Json &simdi)
{
    // Needs an object from gorulenDuyuru; as with boards, the null for a vanished record makes
    // value() throw.
    return QStringLiteral("Duyuru siz bakarken başka bir yerden değişti: bu kayıt artık “")
        + QString::fromStdString(simdi.value("metin", std::string())) + QStringLiteral("”. Silerseniz bu kayıt silinir.");
}

QString gunuMetni(const QDate &gun)
{
    return turkceTarih(gun, QStringLiteral("d MMMM")) + QStringLiteral(" gününe kadar");
}

// A key that changes whenever one of the row's texts or its validity changes, so it can tell
// whether a row must be drawn anew. The control character 0x1f keeps the parts apart: without it
// "ab" and "c" would give the same key as "a" and "bc".
QByteArray satirAnahtari(const Duyuru &duyuru)
{
    return QStringList{duyuru.id, duyuru.metin, duyuruDurumu(duyuru), duyuru.olusturan,
                       duyuru.gecerli ? QStringLiteral("1") : QString()}
        .join(QChar(0x1f))
        .toUtf8();
}

QString duyuruDurumu(const Duyuru &duyuru)
{
    // Validity comes from the service and is tested first, so an announcement marked as no longer
    // valid reads as expired whatever its end date says.
    if (!duyuru.gecerli)
        return QStringLiteral("Süresi doldu");
    if (!duyuru.bitis)
        return QStringLiteral("Süresiz");
    // An end date that cannot be read is shown as it was written.
    const QDate gun = QDate::fromString(*duyuru.bitis, Qt::ISODate);
    return gun.isValid() ? gunuMetni(gun) : *duyuru.bitis + QStringLiteral(" gününe kadar");
}

// --- Links

QString panodanBaglanti(const QString &pano)
{
    // Trimmed first, since copied links often bring a line break or blanks along. Only the
    // lower-case start is tested here and other text gives an empty result; the full check is
    // acilabilirBaglanti.
    const QString metin = pano.trimmed();
    if (metin.startsWith(QLatin1String("http://")) || metin.startsWith(QLatin1String("https://")))
        return metin;
    return QString();
}

bool acilabilirBaglanti(const QString &adres)
{
    // Strict mode rejects a malformed address, where the default mode would try to repair it and
    // so judge a text other than the one sent to the board.
    const QUrl url(adres, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString sema = url.scheme().toLower();
    return (sema == QLatin1String("http") || sema == QLatin1String("https")) && !url.host().isEmpty()
        && url.userInfo().isEmpty() && adres.contains(QLatin1String("://"));
}

} // namespace tahta
