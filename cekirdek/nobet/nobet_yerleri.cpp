/*
 * Turns the service's JSON answers into the state of the duty places screen, and keeps that state
 * consistent while requests are in flight. yukle fetches places and users together; oku builds the
 * new values in locals and then swaps them in, after which guncellendi is emitted. A load
 * remembers the yuklemeNo it started with, and its answer is dropped once that number has moved
 * on. Edits made through degis set degisti, which holds quiet loads off until oku clears it.
 * TatilTakvimi supplies the holiday test for the rota.
 */
#include "cekirdek/nobet/nobet_yerleri.h"

#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/oturum.h"

#include <QPointer>
#include <QRegularExpression>

#include <exception>

using namespace json_okuma;

namespace {

// Weekdays as bits of a closed-days mask: bit d for day d, up to 63.
quint64 gunBitleri(const Json &gunler)
{
    // The list [1, 3] gives 2 + 8 = 10. An entry that is no integer raises, while an integer
    // outside 0 to 63 is just left out.
    quint64 maske = 0;
    for (const Json &g : gunler) {
        if (!g.is_number_integer())
            throw TurHatasi("tam sayı listesi bekleniyordu: kapali_gunler");
        // A large unsigned value becomes 64 before it is read as signed, and the range test below
        // then drops it.
        const qint64 gun = g.is_number_unsigned() && g.get<std::uint64_t>() > 63 ? 64 : g.get<std::int64_t>();
        // Shifting by a negative amount or by 64 and more is undefined.
        if (gun >= 0 && gun <= 63)
            maske |= quint64(1) << gun;
    }
    return maske;
}

// A break's end: the first three parts of its text split at "-".
QDate tatilUcu(const Json &deger)
{
    // Parts after the third are ignored and single digits are accepted, so "2025-1-5" is read.
    // "2025-01-20T00:00" is not, because its third part is no number.
    const QStringList parcalar = metinHali(deger).split(QLatin1Char('-'));
    bool y = false, a = false, g = false;
    const QDate tarih = parcalar.size() >= 3 ? QDate(parcalar[0].toInt(&y), parcalar[1].toInt(&a), parcalar[2].toInt(&g))
                                             : QDate();
    // With fewer than three parts the flags stay false, so a short text ends here too.
    if (!y || !a || !g || !tarih.isValid())
        throw DegerBicimiHatasi("tatil tarihi okunamadı: " + metinHali(deger).toStdString());
    return tarih;
}

} // namespace

// ---- NobetKisileri

NobetKisileri NobetKisileri::json(const nlohmann::ordered_json &cevap)
{
    struct Kisi
    {
        QString id;
        QString adSoyad;
        bool yonetici = false;
    };
    nesne(cevap, "kullanıcılar");
    const Json *l = liste(cevap, "kullanicilar");
    if (!l)
        throw TurHatasi("liste bekleniyordu: kullanicilar");
    // An inactive user is left out without being read further.
    const Okunanlar<std::optional<Kisi>> okunan = okunabilenler<std::optional<Kisi>>(
        *l, [](const Json &oge) -> std::optional<Kisi> {
            nesne(oge, "kullanicilar");
            const Json *aktif = alan(oge, "aktif");
            // A missing or non-boolean `aktif` counts as inactive. The test comes before the id
            // and name are read, so an inactive user with a broken record is not reported as
            // unreadable.
            if (!aktif || !aktif->is_boolean() || !aktif->get<bool>())
                return std::nullopt;
            const Json *rol = alan(oge, "rol");
            return Kisi{metin(oge, "id"), metin(oge, "ad_soyad"),
                        rol && rol->is_string() && rol->get<std::string>() == "yonetici"};
        });
    NobetKisileri k;
    for (const std::optional<Kisi> &kisi : okunan.kayitlar) {
        // An empty entry is an inactive user, not a failed one; those are in okunan.reddedilenler.
        if (!kisi)
            continue;
        k.ogretmenler.koy(kisi->id, kisi->adSoyad);
        if (kisi->yonetici)
            k.yoneticiler.insert(kisi->id);
    }
    k.reddedilenler = okunan.reddedilenler;
    return k;
}

QCoro::Task<std::optional<NobetKisileri>> NobetKisileri::yukle(Oturum &oturum)
{
    const auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kullanicilar")); };
    try {
        // The answer is read inside the try as well, so one without a user list gives none, just
        // like a failed request.
        const Json cevap = co_await oturum.istek(cagri);
        co_return json(cevap);
    } catch (...) {
        co_return std::nullopt;
    }
}

// ---- TatilTakvimi

TatilTakvimi TatilTakvimi::json(const nlohmann::ordered_json &tatiller)
{
    static const QRegularExpression gunKalibi(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    TatilTakvimi t;
    if (const Json *din = liste(tatiller, "din")) {
        for (const Json &g : *din) {
            // Only a day's own "yyyy-MM-dd" text can equal a day's text.
            const QString metin = metinHali(g);
            // The pattern checks the shape and QDate the calendar, so "2025-02-30" fits the
            // pattern but is left out. Such an entry is skipped silently, unlike a bad school
            // break.
            const QDate gun = QDate::fromString(metin, QStringLiteral("yyyy-MM-dd"));
            if (gunKalibi.match(metin).hasMatch() && gun.isValid())
                t.din.insert(gun.toJulianDay());
        }
    }
    if (const Json *okul = liste(tatiller, "okul")) {
        for (const Json &ara : *okul) {
            nesne(ara, "okul");
            // A missing end is passed on as a null value. An end that cannot be read makes the
            // whole calendar fail, since half a break has no meaning.
            t.okul.append({tatilUcu(ara.value("baslangic", Json())), tatilUcu(ara.value("bitis", Json()))});
        }
    }
    return t;
}

bool TatilTakvimi::tatilMi(const QDate &gun) const
{
    // The rota asks this for every weekday since 1970 on every call: the
    // calendar fields are worked out once.
    int yil = 0, ay = 0, g = 0;
    gun.getDate(&yil, &ay, &g);
    // Month and day in one number, so 29 October is 1029 and one comparison per fixed holiday is
    // enough, whatever the year.
    const int ayGun = ay * 100 + g;
    if (ayGun == 101 || ayGun == 423 || ayGun == 501 || ayGun == 519 || ayGun == 715 || ayGun == 830 || ayGun == 1029)
        return true;
    if (!din.isEmpty() && din.contains(gun.toJulianDay()))
        return true;
    // Both end days belong to the break, and a break of one day has the same date twice.
    return std::any_of(okul.begin(), okul.end(),
                       [&](const auto &ara) { return gun >= ara.first && gun <= ara.second; });
}

// ---- NobetYerleriEkraniState

NobetYerleriEkraniState::NobetYerleriEkraniState(bool pansiyon, Oturum &oturum, QObject *ebeveyn)
    : QObject(ebeveyn)
    , pansiyon(pansiyon)
    , oturum_(oturum)
    , kayit_(pansiyon ? QStringLiteral("Pansiyon nöbet yerleri") : QStringLiteral("Nöbet yerleri"),
             QStringLiteral("/v1/yonetim/nobet-yerleri") + q(), &NobetYerleriEkraniState::kayitKismi)
{
}

// The constructor calls this while it initialises kayit_, so it may read only members declared
// before that one, as pansiyon is.
QString NobetYerleriEkraniState::q() const
{
    return pansiyon ? QStringLiteral("?cizelge=pansiyon") : QString();
}

QCoro::Task<> NobetYerleriEkraniState::yukle(bool sessiz)
{
    // A quiet load shares the current number instead of taking a new one, so it never pushes out a
    // load the user is waiting for. Of two quiet loads with the same number, the first to be read
    // makes oku raise it and the second is dropped.
    if (!sessiz)
        ++yuklemeNo;
    const int no = yuklemeNo;
    // The state may be destroyed while the request is awaited, so after that point members are
    // reached only through this pointer.
    QPointer<NobetYerleriEkraniState> ben(this);
    Oturum &oturum = oturum_;
    const QString yerlerYolu = QStringLiteral("/v1/yonetim/nobet-yerleri") + q();

    // Both requests run at once; the load fails when either does.
    auto cagri = [yerlerYolu](ApiIstemcisi &api) -> QCoro::Task<std::pair<Json, Json>> {
        // Both requests are made before the first one is awaited. Each await has its own try, so a
        // failure of the places still lets the users' request finish, and the first error is the
        // one passed on.
        auto yerler = api.get(yerlerYolu);
        auto kisiler = api.get(QStringLiteral("/v1/yonetim/kullanicilar"));
        std::exception_ptr hata;
        Json a, b;
        try {
            a = co_await yerler;
        } catch (...) {
            hata = std::current_exception();
        }
        try {
            b = co_await kisiler;
        } catch (...) {
            if (!hata)
                hata = std::current_exception();
        }
        if (hata)
            std::rethrow_exception(hata);
        co_return std::pair{std::move(a), std::move(b)};
    };
    std::exception_ptr hata;
    try {
        const auto [yerler, kisiler] = co_await oturum.istek(cagri);
        // Checked after the wait, because an edit or a save may have begun meanwhile; a quiet
        // answer must not replace it.
        if (!ben || ben->yuklemeNo != no || (sessiz && !ben->tazelenebilir()))
            co_return;
        // The users are read before oku changes anything, so a users answer without a list leaves
        // the places untouched as well.
        NobetKisileri okunan = NobetKisileri::json(kisiler);
        ben->oku(yerler);
        kisileriAl(*ben, std::move(okunan));
        ben->hata.reset();
        Q_EMIT ben->guncellendi();
        co_return;
    } catch (...) {
        hata = std::current_exception();
    }
    // When oku has already run, the number no longer matches, so an exception raised after it is
    // not shown as a failed load.
    if (!ben || ben->yuklemeNo != no || (sessiz && ben->binalar))
        co_return;
    ben->hata = api::hataMetni(hata);
    Q_EMIT ben->guncellendi();
}

QCoro::Task<> NobetYerleriEkraniState::kullanicilariYenile()
{
    QPointer<NobetYerleriEkraniState> ben(this);
    const bool yenilendi = co_await kisileriYenile(this, oturum_);
    // After a failure there is no signal, as nothing has changed; ben is tested because the signal
    // is emitted through this.
    if (ben && yenilendi)
        Q_EMIT guncellendi();
}

void NobetYerleriEkraniState::oku(const Json &cevap)
{
    nesne(cevap, "nöbet yerleri");
    // Everything is read before anything changes: an answer that cannot be
    // read leaves the state as it was.
    const QString yeniDonusum = metinYaDaYok(cevap, "donusum").value_or(QStringLiteral("haftalik"));
    const Json *binaListesi = liste(cevap, "binalar");
    if (!binaListesi)
        throw TurHatasi("liste bekleniyordu: binalar");
    QList<Bina> yeniBinalar;
    for (const Json &b : *binaListesi) {
        nesne(b, "binalar");
        Bina bina;
        bina.id = metin(b, "id");
        bina.ad = metin(b, "ad");
        const std::optional<QString> binaDonusumu = metinYaDaYok(b, "donusum");
        // A boarding building stays without a rotation even when the answer carries one. Any other
        // building without its own takes that of the roster.
        if (!pansiyon)
            bina.donusum = binaDonusumu.value_or(yeniDonusum);
        bina.baslangic = metinYaDaYok(b, "donusum_baslangic");
        const Json *yerler = liste(b, "yerler");
        if (!yerler)
            throw TurHatasi("liste bekleniyordu: yerler");
        for (const Json &y : *yerler) {
            nesne(y, "yerler");
            Yer yer;
            yer.id = metin(y, "id");
            yer.ad = metin(y, "ad");
            yer.kisi = tamSayi(y, "kisi_sayisi", std::nullopt);
            // The key must be there even for a place without tasks, which sends an empty list.
            if (!alan(y, "gorevler"))
                throw TurHatasi("liste bekleniyordu: gorevler");
            for (const QString &g : metinListesi(y, "gorevler")) {
                // Keeps the first of equal keys: a, b, a becomes a, b.
                if (!yer.gorevler.contains(g))
                    yer.gorevler.append(g);
            }
            yer.grup = metinYaDaYok(y, "donusum_grubu");
            bina.yerler.append(yer);
        }
        yeniBinalar.append(bina);
    }
    QList<Sabit> yeniSabitler;
    if (const Json *l = liste(cevap, "sabitler")) {
        for (const Json &s : *l) {
            nesne(s, "sabitler");
            yeniSabitler.append({metinYaDaYok(s, "aciklama").value_or(QString()), metin(s, "kullanici_id"),
                                 metin(s, "yer_id")});
        }
    }
    const int yeniSayi = tamSayi(cevap, "idareci_sayisi", 1);
    QStringList yeniIdareciler;
    QMap<QString, int> yeniGunler;
    QMap<QString, quint64> yeniKapali;
    if (const Json *l = liste(cevap, "idareciler")) {
        for (const Json &i : *l) {
            nesne(i, "idareciler");
            const QString id = metin(i, "kullanici_id");
            yeniIdareciler.append(id);
            // A day of 0 or less means no choice and gets no entry. Days above 5 are kept here,
            // but sabitKonumlar ignores them.
            if (const int gun = tamSayi(i, "gun", 0); gun >= 1)
                yeniGunler.insert(id, gun);
            if (const Json *kapali = liste(i, "kapali_gunler"); kapali && !kapali->empty())
                yeniKapali.insert(id, gunBitleri(*kapali));
        }
    }
    // Starts from the present calendar, so an answer without `tatiller` keeps the holidays already
    // known. The duty hours below are treated the same way.
    std::optional<TatilTakvimi> yeniTatil = tatilMi;
    if (const Json *t = alan(cevap, "tatiller"); t && t->is_object())
        yeniTatil = TatilTakvimi::json(*t);
    const std::optional<QString> bas = metinYaDaYok(cevap, "nobet_bas");
    const std::optional<QString> bit = metinYaDaYok(cevap, "nobet_bit");

    // Loads still in flight are dropped when they answer.
    ++yuklemeNo;
    // kayit_ gets the same answer as the fields below, so the copy it compares with at a save
    // matches what the screen shows.
    kayit_.yuklendi(cevap);
    donusum = yeniDonusum;
    binalar = std::move(yeniBinalar);
    sabitler = std::move(yeniSabitler);
    idareciSayisi = yeniSayi;
    idareciler = std::move(yeniIdareciler);
    idareciGunleri = std::move(yeniGunler);
    kapaliGunler = std::move(yeniKapali);
    tatilMi = std::move(yeniTatil);
    nobetBas = bas.value_or(nobetBas);
    nobetBit = bit.value_or(nobetBit);
    // The state now equals the answer, so quiet loads are let through again.
    degisti = false;
}

NobetYerleriEkraniState::Json NobetYerleriEkraniState::kayitKismi(const Json &cevap)
{
    // Works on a copy, since oku goes on using the answer; erasing a key that is not there does
    // nothing.
    Json k = cevap;
    k.erase("tatiller");
    return k;
}

bool NobetYerleriEkraniState::degis(const std::function<void()> &degisiklik)
{
    if (islemde)
        return false;
    // The change runs at once, before the mark and the signal, so listeners already see both. That
    // also lets callers capture their locals by reference.
    degisiklik();
    degisti = true;
    Q_EMIT guncellendi();
    return true;
}

std::optional<QTime> NobetYerleriEkraniState::saat(const QString &metin)
{
    static const QRegularExpression kalip(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const auto m = kalip.match(metin);
    if (!m.hasMatch())
        return std::nullopt;
    // "8:5" gives 08:05, while "24:00" fits the pattern but is no valid time and gives none.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
    return t.isValid() ? std::optional(t) : std::nullopt;
}

void NobetYerleriEkraniState::saatYaz(bool bas, const QTime &secilen)
{
    const QString metin = secilen.toString(QStringLiteral("HH:mm"));
    // The condition picks the member itself, not a copy, so the assignment lands in nobetBas or
    // nobetBit. During a save degis refuses and the chosen time is not stored.
    degis([&] { (bas ? nobetBas : nobetBit) = metin; });
}
