// The corrections of the dress-code control: the undo of a new record, the
// edit and the deletion of a record of the day.

#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"

#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

using tema_renk::kirmizi;

namespace {

// Deletes the record `bilinen`, as the user knew it, with `silme`. A delete
// takes the whole record: what a colleague added to it since would go with
// it. The record is read first, and when it is no longer what the user knew
// the user is told what changed (`metin`, from what changed) and asked;
// `onay` deletes all the same.
QCoro::Task<ButunKayit::Sonuc::Tur> bilineniSil(QWidget *ekran, kiyafet::Ihlal bilinen,
                                                std::function<QString(const QString &degisen)> metin, QString onay,
                                                ButunKayit::Yazma silme)
{
    const QPointer<QWidget> ben(ekran);
    const QString id = bilinen.id;
    const kiyafet::Isaretler bilinenler{bilinen.kriterler, bilinen.aciklama};
    ButunKayit kayit(bilinen.ogrenci.tamAd(), kiyafet::ogrenciKayitlariYolu(bilinen.ogrenci.id),
                     [id](const Json &okunan) { return kiyafet::yazilanlar(okunan, id); });
    kayit.ozuYuklendi(kiyafet::yazilanlar(bilinenler));
    const ButunKayit::Soru sor = [ben, id, bilinenler, metin, onay](const Json &taze) -> QCoro::Task<Cakisma> {
        if (!ben)
            co_return Cakisma::vazgec;
        // Gone already, or only the order of the criteria changed: nothing
        // of a colleague's goes with it.
        const std::optional<kiyafet::Isaretler> simdi = kiyafet::kayittakiler(taze, id);
        const QString degisen = simdi ? kiyafet::degisenler(bilinenler, *simdi) : QString();
        if (degisen.isEmpty())
            co_return Cakisma::ustuneYaz;
        const bool evet = co_await ortak::sor(ben, QStringLiteral("Kayıt başka bir yerden değişti"), metin(degisen),
                                              QStringLiteral("Vazgeç"), onay, std::nullopt, kirmizi);
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    const QPointer<QObject> sahip(ben.data());
    const ButunKayit::Sonuc s = co_await kayit.yaz(OturumKapsami::oku(), sahip, sor, std::move(silme));
    co_return s.tur;
}

} // namespace

QCoro::Task<> KiyafetKontrolEkrani::geriAl(kiyafet::Ihlal ihlal)
{
    // Named: GCC 12 destroys a temporary made inside co_await twice.
    const QString ad = ihlal.ogrenci.tamAd();
    const std::function<QString(const QString &)> metin = [ad](const QString &degisen) -> QString {
        return ad + QStringLiteral(" için girdiğiniz ihlal kaydı siz kaydettikten sonra başka bir yerden değişti: ")
            + degisen + QStringLiteral(". Geri alırsanız bunlar da silinir.");
    };
    const QString bildirim = ad + QStringLiteral(" için girilen ihlal geri alındı.");
    const QString hataOneki = QStringLiteral("Geri alınamadı: ");
    const QString onay = QStringLiteral("Yine de geri al");
    co_await kaydiSil(ihlal, bildirim, hataOneki, metin, onay);
}

QCoro::Task<> KiyafetKontrolEkrani::kaydiSil(kiyafet::Ihlal ihlal, QString bildirim, QString hataOneki,
                                             std::function<QString(const QString &)> degistiMetni, QString onay)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    const QString id = ihlal.id;
    try {
        const QString yol = kiyafet::ihlalYolu(id);
        const ButunKayit::Yazma cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
        const ButunKayit::Sonuc::Tur tur = co_await bilineniSil(this, ihlal, degistiMetni, onay, cagri);
        if (tur != ButunKayit::Sonuc::yazildi || !ben)
            co_return;
        ben->kaydiKaldir(id);
        ortak::bildir(ben, bildirim);
        ben->bugunuYenile();
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, hataOneki + api::hataMetni(h), true);
    }
}

QCoro::Task<> KiyafetKontrolEkrani::duzelt(kiyafet::Ihlal ihlal)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    std::optional<QString> cinsiyet = ihlal.ogrenci.cinsiyet;
    if (const std::optional<Ogrenci> o = listedeki(ihlal.ogrenci.id); o && o->cinsiyet)
        cinsiyet = o->cinsiyet;
    QStringList sunulan = uygunKriterler(cinsiyet);
    for (const QString &k : ihlal.kriterler) {
        if (!sunulan.contains(k))
            sunulan.append(k);
    }
    const std::optional<KiyafetKayitlari::Duzeltme> duzeltme = co_await KiyafetKayitlari::duzeltmeSor(window(), ihlal, sunulan);
    if (!duzeltme || !ben)
        co_return;

    try {
        // The dialog showed the record as the list held it. Named: GCC 12
        // destroys a temporary made inside co_await twice.
        const kiyafet::Isaretler yazilan{duzeltme->kriterler, duzeltme->aciklama};
        const ButunKayit::Sonuc s = co_await kaydiDuzelt(ihlal.ogrenci, ihlal, yazilan);
        if (!ben || s.tur == ButunKayit::Sonuc::gitti || s.tur == ButunKayit::Sonuc::vazgecildi)
            co_return;
        if (s.tur == ButunKayit::Sonuc::yenidenYuklendi) {
            ben->kaydiYenidenYukle(ihlal.ogrenci.id);
            co_return;
        }
        for (Yapilan &y : ben->yapilanlar_) {
            if (y.ihlal.id == ihlal.id) {
                y.ihlal.kriterler = duzeltme->kriterler;
                y.ihlal.aciklama = duzeltme->aciklama;
            }
        }
        ortak::bildir(ben, QStringLiteral("İhlal kaydı düzeltildi."));
        ben->bugunuYenile();
        if (ben->secili())
            ben->sec(*ben->secili());
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
}

QCoro::Task<ButunKayit::Sonuc> KiyafetKontrolEkrani::kaydiDuzelt(Ogrenci ogrenci, kiyafet::Ihlal bilinen,
                                                                 kiyafet::Isaretler yazilan)
{
    // The criteria and the note replace the record's: a colleague's change
    // since this screen read it would go without a word, so the record is
    // read first and the user asked when it changed. The question names the
    // student: a queued save may ask after the user went on to the next.
    const QString id = bilinen.id;
    ButunKayit kayit(ogrenci.tamAd() + QStringLiteral(" için bugünkü ihlal kaydı"),
                     kiyafet::ogrenciKayitlariYolu(ogrenci.id),
                     [id](const Json &okunan) { return kiyafet::yazilanlar(okunan, id); });
    kayit.ozuYuklendi(kiyafet::yazilanlar(kiyafet::Isaretler{bilinen.kriterler, bilinen.aciklama}));
    const QString yol = kiyafet::ihlalYolu(id);
    const Json govde = kiyafet::yazilanlar(yazilan);
    const ButunKayit::Yazma yazma = [yol, govde](ApiIstemcisi &api) { return api.patch(yol, govde); };
    co_return co_await ortak::butunKaydiYaz(this, kayit, yazma);
}

void KiyafetKontrolEkrani::kaydiYenidenYukle(const QString &ogrenciId)
{
    // The service's copy replaces what was marked here: the student's form
    // is read again from the service, as when the student is chosen.
    kalanlar_.remove(ogrenciId);
    bugunuYenile();
    if (secili() && secili()->id == ogrenciId)
        sec(*secili());
}

QCoro::Task<> KiyafetKontrolEkrani::sil(kiyafet::Ihlal ihlal)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    const QString kayit = ihlal.ogrenci.tamAd() + QStringLiteral(" için bugün ") + ihlal.saat()
        + QStringLiteral("'de girilen ihlal kaydı");
    const QString soru = kayit + QStringLiteral(" silinecek. Emin misiniz?");
    const bool evet = co_await ortak::sor(this, QStringLiteral("İhlal kaydını sil"), soru, QStringLiteral("Vazgeç"),
                                          QStringLiteral("Evet, sil"), std::nullopt, kirmizi);
    if (!evet || !ben)
        co_return;
    // The question counted what the list showed; a colleague may have
    // changed the record while it stood.
    const std::function<QString(const QString &)> metin = [kayit](const QString &degisen) -> QString {
        return kayit + QStringLiteral(" siz silmek isterken başka bir yerden değişti: ") + degisen
            + QStringLiteral(". Silerseniz bunlar da silinir.");
    };
    const QString bildirim = QStringLiteral("İhlal kaydı silindi.");
    const QString onay = QStringLiteral("Yine de sil");
    co_await kaydiSil(ihlal, bildirim, QString(), metin, onay);
}

void KiyafetKontrolEkrani::kaydiKaldir(const QString &id)
{
    yapilanlar_.removeIf([&id](const auto &k) { return k.value().ihlal.id == id; });
    gecmis_.removeIf([&](const kiyafet::Ihlal &i) { return i.id == id; });
    if (bugunKaydi_ && bugunKaydi_->id == id)
        bugunKaydi_.reset();
    insa();
}
