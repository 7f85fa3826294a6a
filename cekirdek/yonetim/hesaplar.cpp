/*
 * Turns account records, kept as JSON, into the roles, tags, menu rows and change descriptions of
 * an account list, and gives new passwords to many accounts in one run. Small readers such as
 * metin and dogru answer empty or false for a missing field, and the rules build on them. For a
 * bulk run, adaylar filters the accounts, TopluSecim keeps the ticks by id, ayikla compares the
 * jobs with fresh records, and calistir sends them one after another, gathering successes and
 * failures.
 */
#include "cekirdek/yonetim/hesaplar.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"

#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>

#include <set>

namespace ogretmenler_ekrani {

// Reads an ISO time, with or without milliseconds, and moves it to local time: 09:30Z becomes
// 12:30 on a machine at UTC+3. A value that is no string or does not parse gives none.
std::optional<QDateTime> isoAn(const Json &deger)
{
    if (!deger.is_string())
        return std::nullopt;
    const QDateTime an = QDateTime::fromString(QString::fromStdString(deger.get<std::string>()), Qt::ISODateWithMs);
    if (!an.isValid())
        return std::nullopt;
    return an.toLocalTime();
}

// The Turkish locale is fixed, so month names do not follow the machine's language. No readable
// time gives an empty text, which sonGiris relies on.
QString zaman(const Json &deger)
{
    const auto an = isoAn(deger);
    return an ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(*an, QStringLiteral("d MMM HH:mm")) : QString();
}

// Eight characters out of 31. The alphabet leaves out i, l, o, 0 and 1, which are easily misread
// when a password is copied by hand.
QString rastgeleSifre()
{
    static const QString alfabe = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString sifre;
    sifre.reserve(8);
    // Drawn from the operating system's generator, not a seeded one. The upper bound is exclusive,
    // so the index stays within 0 to 30.
    for (int i = 0; i < 8; ++i)
        sifre += alfabe[int(QRandomGenerator::system()->bounded(quint32(alfabe.size())))];
    return sifre;
}

} // namespace ogretmenler_ekrani

namespace hesaplar {

namespace {

const QColor vurgu = QColor::fromRgba(0xFFB9532F);
const QColor deniz = QColor::fromRgba(0xFF1F7A7A);
const QColor kirmizi = QColor::fromRgba(0xFFD2453B);
const QColor kehribar = QColor::fromRgba(0xFFC9851A);

// Only a JSON true counts; a missing field, null, 1 or "true" gives false.
bool dogru(const Json &hesap, const char *anahtar)
{
    const auto it = hesap.find(anahtar);
    return it != hesap.end() && it->is_boolean() && it->get<bool>();
}

// Present and not null, whatever the value: even false or an empty string counts as filled.
bool dolu(const Json &hesap, const char *anahtar)
{
    const auto it = hesap.find(anahtar);
    return it != hesap.end() && !it->is_null();
}

} // namespace

// The external duty role is offered only with boarding. The ids are the same texts that yonetici,
// disGorevli and eklemeGovdesi compare against, so they must change together.
QList<Rol> roller(bool pansiyon)
{
    QList<Rol> liste{
        {QStringLiteral("ogretmen"), QStringLiteral("Öğretmen"),
         QStringLiteral("Nöbet görevlerini yapar; okul ayarlarına giremez.")},
        {QStringLiteral("yonetici"), QStringLiteral("Yönetici"),
         QStringLiteral("Öğretmen hesaplarını ve okul ayarlarını yönetebilir.")},
    };
    if (pansiyon)
        liste.append({QStringLiteral("dis_gorevli"), QStringLiteral("Dış görevli"),
                      QStringLiteral("Başka okuldan pansiyona gelen belletmen: yalnız pansiyon yoklamasını ve kendi "
                                     "nöbetini görür.")});
    return liste;
}

QString metin(const Json &hesap, const char *anahtar)
{
    const auto it = hesap.find(anahtar);
    return it != hesap.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The id as text whether it comes as a number or a string: 12 and "12" both give "12". A missing
// id gives an empty text.
QString kimlikMetni(const Json &hesap)
{
    const auto it = hesap.find("id");
    return it == hesap.end() ? QString() : gunun_akisi::metin(*it);
}

bool aktif(const Json &hesap)
{
    return dogru(hesap, "aktif");
}

bool yonetici(const Json &hesap)
{
    return metin(hesap, "rol") == QLatin1String("yonetici");
}

bool disGorevli(const Json &hesap)
{
    return metin(hesap, "rol") == QLatin1String("dis_gorevli");
}

bool silmeTalebi(const Json &hesap)
{
    return dolu(hesap, "silme_talebi");
}

bool hicGirmedi(const Json &hesap)
{
    return !dolu(hesap, "son_giris");
}

bool kendisi(const Json &hesap, const std::optional<QString> &benimId)
{
    // A record without an id gives an empty text, so the contains check keeps it from matching an
    // empty own id.
    return benimId && hesap.contains("id") && kimlikMetni(hesap) == *benimId;
}

// Accounts that asked for deletion come first; within both groups the order of the answer is kept.
QList<Json> liste(const Json &cevap)
{
    QList<Json> talepli;
    QList<Json> digerleri;
    for (const Json &hesap : json_okuma::nesneler(cevap, "kullanicilar"))
        (silmeTalebi(hesap) ? talepli : digerleri).append(hesap);
    return talepli + digerleri;
}

// True with one active administrator and also with none. Passive administrators do not count, so
// the full account list has to be passed in.
bool tekYonetici(const QList<Json> &liste)
{
    return std::count_if(liste.begin(), liste.end(), [](const Json &h) { return yonetici(h) && aktif(h); }) < 2;
}

QList<Etiket> etiketler(const Json &hesap)
{
    QList<Etiket> liste;
    if (yonetici(hesap))
        liste.append({QStringLiteral("YÖNETİCİ"), vurgu});
    if (disGorevli(hesap)) {
        const auto yer = hesap.find("gorev_yeri");
        liste.append({yer != hesap.end() && !yer->is_null()
                          ? QStringLiteral("DIŞ GÖREVLİ · ") + gunun_akisi::metin(*yer)
                          : QStringLiteral("DIŞ GÖREVLİ"),
                      deniz});
    }
    if (!aktif(hesap))
        liste.append({QStringLiteral("PASİF"), kirmizi});
    if (dogru(hesap, "kilitli"))
        liste.append({QStringLiteral("KİLİTLİ"), kehribar});
    // Shown only for active accounts; a passive one carries just its PASİF tag for this.
    if (aktif(hesap) && dogru(hesap, "sifre_degistirmeli"))
        liste.append({QStringLiteral("İLK ŞİFRE"), kehribar});
    if (silmeTalebi(hesap))
        liste.append({QStringLiteral("SİLME TALEBİ"), kirmizi});
    return liste;
}

QString sonGiris(const Json &hesap)
{
    // A missing, null or unreadable time ends up as the same empty text and gets the same wording.
    const QString zaman = ogretmenler_ekrani::zaman(hesap.value("son_giris", Json()));
    return zaman.isEmpty() ? QStringLiteral("Henüz giriş yapmadı") : QStringLiteral("Son giriş: ") + zaman;
}

// The menu of one account. A passive account gets no password or role row, and one's own account
// gets no deactivate or delete row, so nobody can shut themselves out from here.
QList<SecenekSatiri> secenekler(const Json &hesap, bool kendisi)
{
    const bool etkin = aktif(hesap);
    auto satir = [](Secenek s, const QString &metin, bool kirmizi = false, const QString &altYazi = QString()) {
        return SecenekSatiri{s, metin, kirmizi, altYazi};
    };
    QList<SecenekSatiri> liste;
    if (etkin)
        liste.append(satir(Secenek::sifre, QStringLiteral("Yeni şifre ver")));
    liste.append(satir(Secenek::ad, QStringLiteral("Adını düzelt")));
    liste.append(satir(Secenek::kullaniciAdi, QStringLiteral("Kullanıcı adını değiştir")));
    // The row switches between teacher and administrator only, so an external duty account does
    // not get it.
    if (etkin && !disGorevli(hesap))
        liste.append(satir(Secenek::rol, yonetici(hesap) ? QStringLiteral("Yöneticilikten çıkar")
                                                         : QStringLiteral("Yönetici yap")));
    if (!kendisi) {
        liste.append(etkin ? satir(Secenek::aktif, QStringLiteral("Pasife al (giriş yapamaz)"), true)
                           : satir(Secenek::aktif, QStringLiteral("Yeniden etkinleştir")));
        liste.append(satir(Secenek::sil, QStringLiteral("Hesabı sil"), true,
                           QStringLiteral("Adı ve giriş bilgileri silinir; girdiği kayıtlar \"Silinmiş kullanıcı\" "
                                          "adıyla kalır")));
    }
    return liste;
}

// Builds the body for a new account. The home school goes in only for the external role and only
// when it is not blank, and an empty user name is left out altogether. Only the home school is
// trimmed here; the other texts go as given.
Json eklemeGovdesi(const QString &ad, const QString &rol, const QString &sifre, const QString &gorevYeri,
                   const QString &kullaniciAdi)
{
    Json govde{{"ad_soyad", ad.toStdString()}, {"rol", rol.toStdString()}, {"sifre", sifre.toStdString()}};
    if (rol == QLatin1String("dis_gorevli") && !gorevYeri.trimmed().isEmpty())
        govde["gorev_yeri"] = gorevYeri.trimmed().toStdString();
    if (!kullaniciAdi.isEmpty())
        govde["kullanici_adi"] = kullaniciAdi.toStdString();
    return govde;
}

bool silmeOnaylandi(const QString &yazilan)
{
    // The dotted İ matters: a text whose upper form is a plain "SIL" does not confirm. Spaces are
    // not trimmed here.
    return excel_okuma::trBuyuk(yazilan) == QStringLiteral("SİL");
}

QString girisMetni(const QString &okulKodu, const QString &kullaniciAdi, const QString &sifre)
{
    return QStringLiteral("Kavrola giriş bilgileri\nOkul kodu: ") + okulKodu + QStringLiteral("\nKullanıcı adı: ")
        + kullaniciAdi + QStringLiteral("\nŞifre: ") + sifre;
}

// One line per account, with tabs between the fields so that the text pastes into spreadsheet
// columns.
QString topluKopyaMetni(const QString &okulKodu, const QList<GirisBilgisi> &girisler)
{
    QString metin = QStringLiteral("Kavrola giriş bilgileri (okul kodu: ") + okulKodu + QStringLiteral(")\n");
    for (const GirisBilgisi &g : girisler)
        metin += g.ad + QLatin1Char('\t') + g.kullaniciAdi + QLatin1Char('\t') + g.sifre + QLatin1Char('\n');
    return metin;
}

// Gives "Full name (username)", or the full name alone when there is no user name.
QString kimlikAdi(const Json &hesap)
{
    const QString kullaniciAdi = metin(hesap, "kullanici_adi");
    return kullaniciAdi.isEmpty() ? metin(hesap, "ad_soyad")
                                  : metin(hesap, "ad_soyad") + QStringLiteral(" (") + kullaniciAdi + QLatin1Char(')');
}

// Describes in words what differs between the record as seen and the record now. An empty list
// means no difference, and ayikla uses it as that test.
QStringList degisiklikler(const Json &gorulen, const Json &simdi)
{
    QStringList d;
    const auto farkli = [&](const char *anahtar) {
        // Falling back to null makes a missing field and a null one equal, so a field that merely
        // appears as null is no change.
        return gorulen.value(anahtar, Json()) != simdi.value(anahtar, Json());
    };
    const bool ad = farkli("ad_soyad");
    const bool kullaniciAdi = farkli("kullanici_adi");
    // With both names changed, the id may now stand for somebody else, so the full new identity is
    // given instead of two separate notes.
    if (ad && kullaniciAdi)
        d << QStringLiteral("bu kayıt artık ") + kimlikAdi(simdi);
    else if (ad)
        d << QStringLiteral("adı artık ") + metin(simdi, "ad_soyad");
    else if (kullaniciAdi)
        d << QStringLiteral("kullanıcı adı artık ") + metin(simdi, "kullanici_adi");
    if (farkli("rol")) {
        const QString rol = metin(simdi, "rol");
        d << QStringLiteral("artık ")
                + (rol == QLatin1String("yonetici")      ? QStringLiteral("yönetici")
                   : rol == QLatin1String("dis_gorevli") ? QStringLiteral("dış görevli")
                                                         : QStringLiteral("öğretmen"));
    }
    if (aktif(gorulen) != aktif(simdi))
        d << (aktif(simdi) ? QStringLiteral("yeniden etkinleştirildi") : QStringLiteral("pasife alındı"));
    if (dogru(gorulen, "kilitli") != dogru(simdi, "kilitli"))
        d << (dogru(simdi, "kilitli") ? QStringLiteral("kilitlendi") : QStringLiteral("kilidi açıldı"));
    if (dogru(gorulen, "sifre_degistirmeli") != dogru(simdi, "sifre_degistirmeli"))
        d << (dogru(simdi, "sifre_degistirmeli") ? QStringLiteral("yeni şifre verildi")
                                                 : QStringLiteral("kendi şifresini belirledi"));
    // Speaks of a sign-in only when there is a time now. A time that was cleared is left to the
    // general note at the end.
    if (farkli("son_giris") && dolu(simdi, "son_giris"))
        d << QStringLiteral("uygulamaya giriş yaptı");
    if (silmeTalebi(gorulen) != silmeTalebi(simdi))
        d << (silmeTalebi(simdi) ? QStringLiteral("hesabının silinmesini istedi") : QStringLiteral("silme talebi kalktı"));
    if (farkli("gorev_yeri"))
        d << (metin(simdi, "gorev_yeri").isEmpty() ? QStringLiteral("geldiği okul silindi")
                                                   : QStringLiteral("geldiği okul artık ") + metin(simdi, "gorev_yeri"));
    // Anything else the service keeps of the account.
    static const std::set<std::string> anlatilan{"id",     "ad_soyad",      "kullanici_adi",      "rol",
                                                 "aktif",  "kilitli",       "sifre_degistirmeli", "son_giris",
                                                 "silme_talebi", "gorev_yeri"};
    // Gathers the fields without a wording of their own, so that one added to the service later is
    // still noticed as a change.
    Json kalanGorulen = Json::object();
    Json kalanSimdi = Json::object();
    for (const auto &[k, v] : gorulen.items()) {
        if (!anlatilan.contains(k))
            kalanGorulen[k] = v;
    }
    for (const auto &[k, v] : simdi.items()) {
        if (!anlatilan.contains(k))
            kalanSimdi[k] = v;
    }
    // The general note appears only when nothing more exact was said. A son_giris going from a
    // time to null ends here, for example.
    if (d.isEmpty() && (kalanGorulen != kalanSimdi || farkli("son_giris")))
        d << QStringLiteral("bilgileri değişti");
    return d;
}

// Names the account as the user saw it, even if its name has changed since. Call it only when
// degisiklikler finds something, or the sentence ends with an empty list.
QString degisimMetni(const Json &gorulen, const Json &simdi)
{
    return kimlikAdi(gorulen) + QStringLiteral(" hesabı siz bakarken başka bir yerden değişti: ")
        + degisiklikler(gorulen, simdi).join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString gittiMetni(const Json &gorulen)
{
    return kimlikAdi(gorulen) + QStringLiteral(" hesabı başka bir yerden silinmiş; liste yenilendi.");
}

// The accounts a bulk password run may touch: active ones, without one's own.
QList<Json> adaylar(const QList<Json> &liste, const std::optional<QString> &benimId)
{
    QList<Json> sonuc;
    for (const Json &hesap : liste) {
        if (aktif(hesap) && !kendisi(hesap, benimId))
            sonuc.append(hesap);
    }
    return sonuc;
}

// Builds three lists parallel to adaylar_, so one index serves all of them. The search keys are
// put in upper case once here instead of at each search.
TopluSecim::TopluSecim(QList<Json> adaylar)
    : adaylar_(std::move(adaylar))
{
    for (const Json &h : adaylar_) {
        kimlikler_ << kimlikMetni(h);
        adAnahtarlari_ << excel_okuma::trBuyuk(metin(h, "ad_soyad"));
        kullaniciAnahtarlari_ << excel_okuma::trBuyuk(metin(h, "kullanici_adi"));
    }
    // The first selection reads kimlikler_, so this has to come after the loop.
    henuzGirmeyenler();
}

// Returns indexes into the full candidate list, not positions in the filtered view, so they can go
// straight to sec or ekle. A blank search gives all of them.
QList<int> TopluSecim::gosterilenler(const QString &arama) const
{
    const QString anahtar = excel_okuma::trBuyuk(arama.trimmed());
    QList<int> liste;
    for (int i = 0; i < adaylar_.size(); ++i) {
        if (anahtar.isEmpty() || adAnahtarlari_[i].contains(anahtar) || kullaniciAnahtarlari_[i].contains(anahtar))
            liste.append(i);
    }
    return liste;
}

bool TopluSecim::secili(int aday) const
{
    // An index out of range becomes an empty id instead of reading past the list.
    return secili_.contains(kimlikler_.value(aday));
}

// Ticks are kept by id, so they survive a change of search. An index out of range is ignored.
void TopluSecim::sec(int aday, bool secili)
{
    if (aday < 0 || aday >= kimlikler_.size())
        return;
    if (secili)
        secili_.insert(kimlikler_[aday]);
    else
        secili_.remove(kimlikler_[aday]);
}

// Replaces the selection, while ekle adds to it.
void TopluSecim::henuzGirmeyenler()
{
    secili_.clear();
    for (int i = 0; i < adaylar_.size(); ++i) {
        if (hicGirmedi(adaylar_[i]))
            secili_.insert(kimlikler_[i]);
    }
}

void TopluSecim::ekle(const QList<int> &adaylar)
{
    for (int i : adaylar)
        sec(i, true);
}

void TopluSecim::hicbiri()
{
    secili_.clear();
}

int TopluSecim::girmeyenSayisi() const
{
    return int(std::count_if(adaylar_.begin(), adaylar_.end(), hicGirmedi));
}

// Counts the ticked accounts that have signed in before, whose password in use the run would
// replace.
int TopluSecim::kullananSeciliSayisi() const
{
    int n = 0;
    for (int i = 0; i < adaylar_.size(); ++i) {
        if (secili(i) && !hicGirmedi(adaylar_[i]))
            ++n;
    }
    return n;
}

// Goes through the candidates because the set has no order; the result follows the list, not the
// order of ticking.
QList<int> TopluSecim::seciliAdaylar() const
{
    QList<int> liste;
    for (int i = 0; i < adaylar_.size(); ++i) {
        if (secili(i))
            liste.append(i);
    }
    return liste;
}

} // namespace hesaplar

// One key per school code, so each school has its own default password. Without a code the bare
// prefix is the key.
QString SifreSecimi::anahtar(const std::optional<QString> &okulKodu)
{
    return QStringLiteral("varsayilan_sifre_") + okulKodu.value_or(QString());
}

QCoro::Task<SifreSecimi> SifreSecimi::yukle(Oturum &oturum)
{
    SifreSecimi secim;
    try {
        const std::optional<QString> deger = co_await oturum.gizliDepo().oku(anahtar(oturum.okulKodu()));
        if (deger && !deger->isEmpty())
            secim.varsayilan_ = deger;
    } catch (...) {
        // A store that cannot be read counts as having no default, so the dialog still gets a
        // random password below.
        secim.varsayilan_.reset();
    }
    secim.ilkSifre_ = secim.varsayilan_.value_or(ogretmenler_ekrani::rastgeleSifre());
    co_return secim;
}

// Making the password the default cancels a pending removal, as the two contradict each other.
// Switching it off does not bring the removal back.
void SifreSecimi::setVarsayilanYap(bool deger)
{
    varsayilanYap_ = deger;
    if (deger)
        varsayilaniSil_ = false;
}

// Stores or removes the default as chosen, and leaves the store alone when neither was. A failing
// store is swallowed, so it does not reach the caller as an error. The password is taken by value
// because the coroutine may outlive the caller's string.
QCoro::Task<> SifreSecimi::kaydet(Oturum &oturum, QString sifre) const
{
    try {
        const QString k = anahtar(oturum.okulKodu());
        if (varsayilanYap_)
            co_await oturum.gizliDepo().yaz(k, sifre);
        else if (varsayilaniSil_)
            co_await oturum.gizliDepo().sil(k);
    } catch (...) {
    }
}

TopluSifreCalismasi::Cagri TopluSifreCalismasi::oturumCagrisi(Oturum &oturum)
{
    // The session is captured by reference and must outlive the returned function. The function
    // object itself must also live until its task ends, because a coroutine lambda reads its
    // captures from there; cagri_ holds it during a run.
    return [&oturum](Json id, QString sifre) -> QCoro::Task<Json> {
        const QString yol = QStringLiteral("/v1/yonetim/kullanicilar/") + api::kimlik(id) + QStringLiteral("/sifre");
        auto cagri = [yol, govde = Json{{"yeni_sifre", sifre.toStdString()}}](ApiIstemcisi &api) {
            // A named local, so the mark stays in place while post is called and goes when the
            // lambda returns.
            const ApiIstemcisi::YazmaIsareti isaret(api, YazmaTuru::gorulenKayit);
            return api.post(yol, govde);
        };
        co_return co_await oturum.istek(cagri);
    };
}

// Splits the jobs by comparing the accounts as seen with fresh records: kalan can still be sent,
// birakilan holds a line of text for each job left out. The first reason that applies is the one
// given.
TopluSifreCalismasi::Ayiklama TopluSifreCalismasi::ayikla(const QList<Is> &isler, const QList<Json> &gorulenler,
                                                          const QList<Json> &simdi, const std::optional<QString> &benimId)
{
    const auto bul = [](const QList<Json> &liste, const QString &id) -> const Json * {
        for (const Json &h : liste) {
            if (hesaplar::kimlikMetni(h) == id)
                return &h;
        }
        return nullptr;
    };
    Ayiklama a;
    for (const Is &is : isler) {
        // This text must equal what kimlikMetni makes of the same id, or the job would be reported
        // as deleted.
        const QString id = json_okuma::metinHali(is.id);
        const Json *gorulen = bul(gorulenler, id);
        const Json *taze = bul(simdi, id);
        QString neden;
        if (!taze)
            neden = QStringLiteral("hesap başka bir yerden silinmiş");
        else if (!hesaplar::aktif(*taze))
            neden = QStringLiteral("hesap artık etkin değil");
        else if (hesaplar::kendisi(*taze, benimId))
            neden = QStringLiteral("bu hesap artık sizin");
        else if (const QStringList d = gorulen ? hesaplar::degisiklikler(*gorulen, *taze) : QStringList(); !d.isEmpty())
            neden = QStringLiteral("siz seçerken başka bir yerden değişti (") + d.join(QStringLiteral(", "))
                + QLatin1Char(')');
        if (neden.isEmpty())
            a.kalan.append(is);
        else
            a.birakilan.append(is.ad + QStringLiteral(": ") + neden + QStringLiteral("; şifre verilmedi."));
    }
    return a;
}

// The lines for jobs left out beforehand open the error list, so the final report shows them ahead
// of failures from the run.
TopluSifreCalismasi::TopluSifreCalismasi(QList<Is> isler, Cagri cagri, QStringList birakilan, QObject *ebeveyn)
    : QObject(ebeveyn)
    , isler_(std::move(isler))
    , cagri_(std::move(cagri))
    , hatalar_(std::move(birakilan))
{
}

// Sends the jobs strictly one after another. A failure is noted under the job's name and the run
// goes on. The object must stay alive until the task ends, since its members are used after each
// wait.
QCoro::Task<> TopluSifreCalismasi::calistir()
{
    for (const Is &is : std::as_const(isler_)) {
        try {
            co_await cagri_(is.id, is.sifre);
            // Reached only when the call did not throw, so the list holds no password that was
            // refused.
            girisler_.append({is.ad, is.kullaniciAdi, is.sifre});
        } catch (const std::exception &h) {
            hatalar_.append(is.ad + QStringLiteral(": ") + api::hataMetni(h));
        } catch (...) {
            hatalar_.append(is.ad + QStringLiteral(": ") + api::hataMetni(std::current_exception()));
        }
        // Counts failures as well, so the count reaches the number of jobs. It is raised before
        // the signal so that a receiver reading it sees the new value.
        ++sayac_;
        Q_EMIT ilerledi(sayac_);
    }
}
