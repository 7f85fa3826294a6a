// The corrections of the dress-code control: the undo of a new record, the
// edit and the deletion of a record of the day.

#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"

#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

using tema_renk::kirmizi;

namespace {

// Deletes the record `yazilan` that this screen wrote, with `silme`. The
// undo deletes the whole record: what a colleague added to it within the
// seconds of the undo would go with it. The record is read first, and when
// it is no longer what was written here the user is told what changed and
// asked.
QCoro::Task<ButunKayit::Sonuc::Tur> geriAlmayiYaz(QWidget *ekran, kiyafet::Ihlal yazilan, ButunKayit::Yazma silme)
{
    const QPointer<QWidget> ben(ekran);
    const QString id = yazilan.id;
    const QString ad = yazilan.ogrenci.tamAd();
    const kiyafet::Isaretler yazilanlar{yazilan.kriterler, yazilan.aciklama};
    ButunKayit kayit(ad, kiyafet::ogrenciKayitlariYolu(yazilan.ogrenci.id),
                     [id](const Json &okunan) { return kiyafet::yazilanlar(okunan, id); });
    kayit.ozuYuklendi(kiyafet::yazilanlar(yazilanlar));
    const ButunKayit::Soru sor = [ben, id, ad, yazilanlar](const Json &taze) -> QCoro::Task<Cakisma> {
        if (!ben)
            co_return Cakisma::vazgec;
        // Gone already, or only the order of the criteria changed: nothing
        // of a colleague's goes with it.
        const std::optional<kiyafet::Isaretler> simdi = kiyafet::kayittakiler(taze, id);
        const QString degisen = simdi ? kiyafet::degisenler(yazilanlar, *simdi) : QString();
        if (degisen.isEmpty())
            co_return Cakisma::ustuneYaz;
        const bool evet = co_await ortak::sor(
            ben, QStringLiteral("Kayıt başka bir yerden değişti"),
            ad + QStringLiteral(" için girdiğiniz ihlal kaydı siz kaydettikten sonra başka bir yerden değişti: ")
                + degisen + QStringLiteral(". Geri alırsanız bunlar da silinir."),
            QStringLiteral("Vazgeç"), QStringLiteral("Yine de geri al"), std::nullopt, kirmizi);
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    const QPointer<QObject> sahip(ben.data());
    const ButunKayit::Sonuc s = co_await kayit.yaz(OturumKapsami::oku(), sahip, sor, std::move(silme));
    co_return s.tur;
}

} // namespace

QCoro::Task<> KiyafetKontrolEkrani::geriAl(kiyafet::Ihlal ihlal)
{
    co_await kaydiSil(ihlal.id, ihlal.ogrenci.tamAd() + QStringLiteral(" için girilen ihlal geri alındı."),
                      QStringLiteral("Geri alınamadı: "), ihlal);
}

QCoro::Task<> KiyafetKontrolEkrani::kaydiSil(QString id, QString bildirim, QString hataOneki,
                                             std::optional<kiyafet::Ihlal> geriAlinan)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        const QString yol = kiyafet::ihlalYolu(id);
        const ButunKayit::Yazma cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
        if (geriAlinan) {
            if (co_await geriAlmayiYaz(this, *geriAlinan, cagri) != ButunKayit::Sonuc::yazildi)
                co_return;
        } else {
            co_await oturum.istek(cagri);
        }
        if (!ben)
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
    const bool evet = co_await ortak::sor(this, QStringLiteral("İhlal kaydını sil"),
                                          ihlal.ogrenci.tamAd() + QStringLiteral(" için bugün ") + ihlal.saat()
                                              + QStringLiteral("'de girilen ihlal kaydı silinecek. Emin misiniz?"),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Evet, sil"), std::nullopt, kirmizi);
    if (!evet || !ben)
        co_return;
    co_await kaydiSil(ihlal.id, QStringLiteral("İhlal kaydı silindi."), QString());
}

void KiyafetKontrolEkrani::kaydiKaldir(const QString &id)
{
    yapilanlar_.removeIf([&id](const auto &k) { return k.value().ihlal.id == id; });
    gecmis_.removeIf([&](const kiyafet::Ihlal &i) { return i.id == id; });
    if (bugunKaydi_ && bugunKaydi_->id == id)
        bugunKaydi_.reset();
    insa();
}
