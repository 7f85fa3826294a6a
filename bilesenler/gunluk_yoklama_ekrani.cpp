/*
 * Loads, shows and marks one day's roll call, leaving the list itself to a subclass. A load asks
 * for the shown day, hands the answer to gunuAl and redraws through insa, and sayfaHazir picks the
 * view from the loading flag, the error and whether a day is held. Row marks go through
 * isaretGonder and pad marks through numaradanGonder, and both send with yazmaIstegi. Two counters
 * tie these paths together: yuklemeNo_ lets a newer loud load overtake older ones, and
 * yazmaSayisi_ tells a quiet load that a write happened meanwhile.
 */
#include "bilesenler/gunluk_yoklama_ekrani.h"

#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yoklama_parcalari.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/gun_metni.h"
#include "cekirdek/ortak/oturum.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

GunlukYoklamaEkrani::GunlukYoklamaEkrani(Ayarlar ayarlar, QWidget *ebeveyn)
    : YoklamaEkrani(ebeveyn)
    , ayarlar_(std::move(ayarlar))
{
    iskelet_ = new EkranIskeleti(ayarlar_.baslik, ayarlar_.yukleniyorMetni, ayarlar_.sayfaGenisligi, [this] { yukle(); });
    iskelet_->eylemEkle(QStringLiteral("yenile"), QStringLiteral("Yenile"), Ikon::yenile, [this] { yukle(); });
    new CekerekYenileme(iskelet_->kaydirma(), [this] { return yukle(); });
    QWidget *s = iskelet_->sayfa();
    QVBoxLayout *sd = iskelet_->sayfaDuzeni();
    gunSatiri_ = new GunSatiri([this] { bugunDon(); }, [this] { tarihSec(); }, s);
    sd->addWidget(gunSatiri_);
    yuklemeUyarisi_ = yoklama_parcalari::yuklemeUyarisi(s);
    // A failed load over a shown day must not push the rows down under the
    // pointer: the box keeps its room.
    ortak::yeriniKoru(yuklemeUyarisi_);
    sd->addWidget(yuklemeUyarisi_);
}

void GunlukYoklamaEkrani::yazmaParcalariniEkle()
{
    saltOkunur_ = yoklama_parcalari::saltOkunurKutusu(sayfa());
    sayfaDuzeni()->addWidget(saltOkunur_);
    numaraDugmesi_ = yoklama_parcalari::numaraDugmesi(sayfa());
    connect(numaraDugmesi_, &QPushButton::clicked, this, [this] { numaraPaneli(); });
    sayfaDuzeni()->addWidget(numaraHedefi_.sar(numaraDugmesi_));
}

QLineEdit *GunlukYoklamaEkrani::aramaEkle()
{
    arama_ = yoklama_parcalari::aramaAlani(sayfa());
    sayfaDuzeni()->addWidget(arama_);
    return arama_;
}

void GunlukYoklamaEkrani::baslat(const QString &turAdi)
{
    YoklamaEkrani::baslat(turAdi, iskelet_);
}

QWidget *GunlukYoklamaEkrani::sayfa() const
{
    return iskelet_->sayfa();
}

QVBoxLayout *GunlukYoklamaEkrani::sayfaDuzeni() const
{
    return iskelet_->sayfaDuzeni();
}

QPushButton *GunlukYoklamaEkrani::bugunDugmesi() const
{
    return gunSatiri_->bugunDugmesi();
}

QString GunlukYoklamaEkrani::tarihMetni() const
{
    return gun_metni::uzun(gosterilenGun_.value_or(bugun_));
}

QCoro::Task<> GunlukYoklamaEkrani::yukle(bool sessiz)
{
    QPointer<GunlukYoklamaEkrani> ben(this);
    if (!sessiz)
        ++yuklemeNo_;
    // A quiet load takes the current number without raising it, so it displaces no loud load, yet
    // a loud one started later displaces it. With the number at 3, a new loud load gets 4 and an
    // answer still carrying 3 is dropped.
    const int no = yuklemeNo_;
    const int yazma = yazmaSayisi_;
    if (!sessiz) {
        yukleniyor_ = !veriVar();
        hata_.reset();
        insa();
    }
    // The shown day goes back only as a day: anything else loads today.
    QString yol = ayarlar_.yol;
    if (gosterilenGun_ && gun_metni::gunMu(*gosterilenGun_))
        yol += QStringLiteral("?tarih=") + api::kodla(*gosterilenGun_);
    try {
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        if (!ben)
            co_return;
        // A quiet answer older than a local write must not undo it.
        const bool dusur = ben->yuklemeNo_ != no
                           || (sessiz && (ben->yazmaSayisi_ != yazma || !ben->tazelenebilir()));
        // gunuAl runs inside the try, so an answer it cannot read ends up in hata_ just like a
        // failed request.
        if (!dusur)
            ben->gunuAl(cevap);
    } catch (const std::exception &h) {
        // A quiet load that fails over a shown day stays silent; it reports its error only when no
        // day is held.
        if (ben && ben->yuklemeNo_ == no && (!sessiz || !ben->veriVar()))
            ben->hata_ = api::hataMetni(h);
    }
    if (!ben)
        co_return;
    if (!sessiz && ben->yuklemeNo_ == no)
        ben->yukleniyor_ = false;
    ben->insa();
}

void GunlukYoklamaEkrani::gunuAyarla(const QString &bugun, const QString &tarih)
{
    hata_.reset();
    bugun_ = bugun;
    tarih_ = tarih;
    // Empty means today. With bugun 2025-03-10, a tarih of 2025-03-07 is stored, while 2025-03-10
    // leaves this empty and the next load asks without a date.
    gosterilenGun_.reset();
    if (tarih != bugun)
        gosterilenGun_ = tarih;
}

QCoro::Task<> GunlukYoklamaEkrani::bugunDon()
{
    gosterilenGun_.reset();
    co_await yukle();
}

QCoro::Task<> GunlukYoklamaEkrani::tarihSec()
{
    if (!gun_metni::gunMu(bugun_))
        co_return;
    const QDate bugun = QDate::fromString(bugun_, QStringLiteral("yyyy-MM-dd"));
    QDate gosterilen = bugun;
    if (gosterilenGun_ && gun_metni::gunMu(*gosterilenGun_))
        gosterilen = QDate::fromString(*gosterilenGun_, QStringLiteral("yyyy-MM-dd"));
    QPointer<GunlukYoklamaEkrani> ben(this);
    const std::optional<QDate> secilen = co_await tarih_secici::sec(this, QDate(2024, 1, 1), bugun, gosterilen);
    if (!ben || !secilen)
        co_return;
    const QString metin = secilen->toString(QStringLiteral("yyyy-MM-dd"));
    ben->gosterilenGun_.reset();
    // Picking today clears the day instead of storing it, so a reload after midnight asks for the
    // new today and not for yesterday's date.
    if (metin != ben->bugun_)
        ben->gosterilenGun_ = metin;
    co_await ben->yukle();
}

bool GunlukYoklamaEkrani::sayfaHazir(bool duzenlenebilir)
{
    iskelet_->okuluYaz();
    yonlendirme()->setHazir(veriVar() && !yukleniyor_);
    // The order matters: loading wins over an error, and an error takes the whole page only when
    // no day is held. Otherwise it falls through to the warning box over the shown day.
    if (yukleniyor_) {
        iskelet_->yukleniyorGoster();
        return false;
    }
    if (hata_ && !veriVar()) {
        iskelet_->hataGoster(*hata_);
        return false;
    }
    iskelet_->sayfaGoster();
    gunSatiri_->setGun(tarihMetni(), gosterilenGun_.has_value());
    yuklemeUyarisi_->setVisible(hata_.has_value());
    yuklemeUyarisi_->setMetin(hata_.value_or(QString()));
    saltOkunur_->setVisible(!duzenlenebilir);
    return true;
}

QCoro::Task<> GunlukYoklamaEkrani::numaraPaneliAc(QString baslik, QString listeAdi)
{
    QPointer<GunlukYoklamaEkrani> ben(this);
    // Named before the await: the compiler destroys such temporaries twice.
    const NumaraPaneli::Dugmeler dugmeler = [ben](QWidget *baglam, const Ogrenci &ogrenci,
                                                  NumaraPaneli::Tamam tamam) -> QWidget * {
        // If the screen is gone while the pad is still open, the pad gets no buttons, and its card
        // leaves out a null widget.
        return ben ? ben->numaraDugmeleri(baglam, ogrenci, std::move(tamam)) : nullptr;
    };
    const std::function<QList<Ogrenci>()> ogrenciler = [ben] { return ben ? ben->listedekiler() : QList<Ogrenci>(); };
    co_await hizli_giris::numaraPaneliAc(this, baslik, dugmeler, listeAdi, ogrenciler);
}

namespace {

// The pad's write left unwritten for another teacher's mark.
struct IsaretYazilmadi : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

} // namespace

QCoro::Task<> GunlukYoklamaEkrani::panodanYaz(QString hedef, std::function<QCoro::Task<>()> yaz,
                                              NumaraPaneli::Tamam tamam, QString basari)
{
    // The hold lives until this coroutine ends, so the target stays taken through the whole write.
    // A second press gets no hold and returns without calling tamam, leaving the first to report.
    const auto tutus = panoYazmalari_.al(hedef);
    if (!tutus)
        co_return;
    std::optional<QString> hata;
    try {
        co_await yaz();
    } catch (const IsaretYazilmadi &) {
        // This handler has to stand before the general one: IsaretYazilmadi is itself a
        // std::exception and would otherwise be reported as a failed save.
        hata = QStringLiteral("Yazılmadı: öğrencinin işareti siz bakarken başka bir yerden değişti.");
    } catch (const std::exception &h) {
        hata = QStringLiteral("Kaydedilemedi: ") + api::hataMetni(h);
    }
    if (hata)
        tamam(*hata, true);
    else
        tamam(basari, false);
}

QCoro::Task<std::optional<GunlukYoklamaEkrani::Json>>
GunlukYoklamaEkrani::yazmaIstegi(Json govde, std::optional<IsaretDenetimi> denetim)
{
    const ButunKayit::Yazma cagri = [yol = ayarlar_.yazmaYolu, govde](ApiIstemcisi &api) { return api.put(yol, govde); };
    // A screen that checks the mark itself first sends it as it is.
    if (!denetim)
        co_return co_await OturumKapsami::oku().istek(cagri);
    // The check names the date in tarih_ even when that is today, so a mark seen before midnight
    // is still compared with the record of its own day.
    ButunKayit kayit(denetim->ad, ayarlar_.yol + QStringLiteral("?tarih=") + api::kodla(tarih_), denetim->ozu);
    kayit.ozuYuklendi(denetim->gorulen);
    const ButunKayit::Sonuc s = co_await ortak::gorulenKaydaYaz(this, kayit, denetim->degisim, cagri);
    if (s.tur != ButunKayit::Sonuc::yazildi)
        co_return std::nullopt;
    co_return s.json;
}

QCoro::Task<std::optional<GunlukYoklamaEkrani::Json>>
GunlukYoklamaEkrani::isaretGonder(QString anahtar, Json govde, std::function<void()> geriAl,
                                  std::optional<IsaretDenetimi> denetim)
{
    QPointer<GunlukYoklamaEkrani> ben(this);
    // Remembered before the await, because the user may switch days meanwhile and geriAl must not
    // touch another day's rows.
    const QString gunTarihi = tarih_;
    isaretBekliyor(anahtar);
    std::optional<Json> cevap;
    std::exception_ptr hata;
    try {
        cevap = co_await yazmaIstegi(govde, std::move(denetim));
    } catch (...) {
        hata = std::current_exception();
    }
    if (!ben || cevap)
        co_return cevap;
    if (hata) {
        ben->isaretKaydedilemedi(gunTarihi, geriAl, hata);
    } else {
        // The other teacher's mark stands, as the day loaded again shows.
        if (ben->tarih_ == gunTarihi)
            geriAl();
        // Not awaited: the caller gets its empty answer at once while the load goes on by itself.
        ben->yukle();
    }
    co_return std::nullopt;
}

void GunlukYoklamaEkrani::isaretBekliyor(const QString &anahtar)
{
    // Raising the count makes a quiet load already under way drop its answer even if the mark is
    // finished before that answer arrives, a case the pending set alone would miss.
    ++yazmaSayisi_;
    bekleyenler_.insert(anahtar);
}

void GunlukYoklamaEkrani::isaretKaydedilemedi(const QString &gunTarihi, const std::function<void()> &geriAl,
                                              std::exception_ptr hata)
{
    // Only the day the mark was made on is put back.
    if (tarih_ == gunTarihi)
        geriAl();
    ortak::bildir(this, QStringLiteral("Kaydedilemedi: ") + api::hataMetni(hata), true);
    // A refusal reloads the server's state; a lost line cannot.
    if (api::sunucuReddi(hata))
        yukle();
}

QCoro::Task<> GunlukYoklamaEkrani::numaradanGonder(Json govde, std::function<void(const Json &)> aldi,
                                                   std::optional<IsaretDenetimi> denetim)
{
    QPointer<GunlukYoklamaEkrani> ben(this);
    const QString gunTarihi = tarih_;
    // Raised before and after the write, as a pad write adds no pending key. From a count of 4, a
    // quiet load begun earlier noted 4 and is dropped at 5; one begun during the write noted 5 and
    // is dropped at 6, since its answer may predate the mark.
    ++yazmaSayisi_;
    const std::optional<Json> cevap = co_await yazmaIstegi(govde, std::move(denetim));
    if (!ben)
        co_return;
    ++ben->yazmaSayisi_;
    if (!cevap) {
        ben->yukle();
        // The exception type is how panodanYaz learns that the mark was left unwritten; it shows
        // its own wording, not this text.
        throw IsaretYazilmadi("başka bir yerden değişti");
    }
    if (ben->tarih_ == gunTarihi)
        aldi(*cevap);
}
