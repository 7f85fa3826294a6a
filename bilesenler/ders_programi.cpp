#include "bilesenler/ders_programi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_duzeni.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

QPushButton *saatDugmesi(int dakika, QWidget *ebeveyn)
{
    auto *d = ortak::dugme(ders_programi::saatYazisi(dakika), DugmeRolu::cerceveli, std::nullopt, std::nullopt, ebeveyn);
    d->setObjectName(QStringLiteral("saat"));
    d->setMinimumWidth(84);
    return d;
}

QString adMetni(const Json &tur)
{
    const auto it = tur.find("ad");
    return it == tur.end() ? QString() : gunun_akisi::metin(*it);
}

} // namespace

// --- saatSec

SaatSecici::SaatSecici(QWidget *ebeveyn, int dakika, const QString &baslik)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("saatSecici"), baslik, 320);
    saat_ = new QTimeEdit(this);
    saat_->setObjectName(QStringLiteral("saat"));
    // Always 24-hour, whatever the system's setting.
    saat_->setDisplayFormat(QStringLiteral("HH:mm"));
    const auto [s, dk] = ders_programi::secicidekiSaat(dakika);
    saat_->setTime(QTime(s, dk));
    saat_->setFont(AppTheme::yazi(26, 700));
    d->addWidget(saat_);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    // Return takes the time typed: a picker is no question, and dropping
    // what the user typed is no safe way out of it.
    parca::onay(this, eylemler, QStringLiteral("Tamam"))->setDefault(true);
    saat_->setFocus();
}

int SaatSecici::dakika() const
{
    return saat_->time().hour() * 60 + saat_->time().minute();
}

QCoro::Task<std::optional<int>> ders_programi::saatSec(QWidget *baglam, int dakika, QString baslik)
{
    SahipliPencere<SaatSecici> secici(new SaatSecici(baglam ? baglam->window() : nullptr, dakika, baslik));
    const int sonuc = co_await ortak::pencereSonucu(secici.get());
    if (!secici || sonuc != QDialog::Accepted)
        co_return std::nullopt;
    co_return secici->dakika();
}

// --- EditorYigini

EditorYigini::EditorYigini(QWidget *sahip)
    : yigin_(new QStackedLayout(sahip))
    , hataKutusu_(new BilgiKutusu(QString(), tema_renk::kirmizi, Ikon::hata))
    , kart_(new Kart(nullptr, 16, 16))
{
    yigin_->addWidget(new NobetSaatiYukleniyor(40));
    hataKutusu_->setObjectName(QStringLiteral("hataKutusu"));
    yigin_->addWidget(hataKutusu_);
    yigin_->addWidget(kart_);
}

bool EditorYigini::goster(const std::optional<QString> &hata, bool veriVar)
{
    if (hata) {
        hataKutusu_->setMetin(*hata);
        yigin_->setCurrentWidget(hataKutusu_);
        return false;
    }
    yigin_->setCurrentIndex(veriVar ? 2 : 0);
    return veriVar;
}

// --- ZamanDuzenleyicisi

ZamanDuzenleyicisi::ZamanDuzenleyicisi(QString okumaYolu, QString yazmaYolu, QString basari, QString kayitAdi,
                                       QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , okumaYolu_(okumaYolu)
    , yazmaYolu_(std::move(yazmaYolu))
    , basari_(std::move(basari))
    , kayit_(std::move(kayitAdi), std::move(okumaYolu), [this](const Json &okunan) { return oz(okunan); })
    , yigin_(this)
    , tazelenir_(Tazelenir::ekranIcin(this, [this] { return yukle(true); },
                                      TazelenirAyarlari{true, [this] { return durum_.tazelenebilir(); }}))
{
    KapanisSorusu::izle(this, [this] { return durum_.degisti(); });
}

void ZamanDuzenleyicisi::goster()
{
    if (yigin_.goster(hata_, veriVar()))
        ciz();
}

bool ZamanDuzenleyicisi::degistir(const std::function<void()> &duzenleme)
{
    if (!veriVar() || durum_.kaydediliyor())
        return false;
    duzenleme();
    durum_.degistir();
    goster();
    return true;
}

void ZamanDuzenleyicisi::kayittanSonra(QWidget *denetim, std::function<void()> is)
{
    // Only while saving: a control disabled for another reason (a time to
    // remove that is not there) takes no press.
    if (!durum_.kaydediliyor())
        return;
    ortak::mesgulkenBasilinca(denetim, [this, is = std::move(is)] {
        kayittanSonra_ = is;
        if (!durum_.kaydediliyor())
            std::exchange(kayittanSonra_, {})();
    });
}

void ZamanDuzenleyicisi::yuklendi(const Json &cevap)
{
    al(cevap);
    // Compared as the answer just taken shows the record.
    kayit_.yuklendi(cevap);
}

QCoro::Task<> ZamanDuzenleyicisi::yukle(bool sessiz)
{
    QPointer<ZamanDuzenleyicisi> ben(this);
    const quint64 isaret = durum_.yuklemeBasladi();
    const QString yol = okumaYolu_;
    Oturum &oturum = OturumKapsami::oku();
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    try {
        const Json cevap = co_await oturum.istek(cagri);
        // Edits made or a save finished meanwhile win over a quiet answer.
        if (!ben || !ben->durum_.cevapAlinir(sessiz, isaret))
            co_return;
        ben->yuklendi(cevap);
        ben->hata_.reset();
    } catch (const std::exception &h) {
        if (!ben || (sessiz && ben->veriVar()))
            co_return;
        ben->hata_ = api::hataMetni(h);
    }
    ben->goster();
}

QCoro::Task<> ZamanDuzenleyicisi::kaydet()
{
    if (!veriVar() || durum_.kaydediliyor())
        co_return;
    QPointer<ZamanDuzenleyicisi> ben(this);
    durum_.kayitBasladi();
    goster();
    try {
        const Json govde = ben->govde();
        const QString yazma = ben->yazmaYolu_;
        const ButunKayit::Yazma yaz = [yazma, govde](ApiIstemcisi &api) { return api.put(yazma, govde); };
        const ButunKayit::Sonuc sonuc = co_await ortak::butunKaydiYaz(this, kayit_, yaz);
        if (!ben)
            co_return;
        switch (sonuc.tur) {
        case ButunKayit::Sonuc::yazildi:
            // The server's answer is the new state.
            ben->yuklendi(sonuc.json);
            ben->durum_.kayitBitti(true);
            ortak::bildir(ben, ben->basari_);
            break;
        case ButunKayit::Sonuc::yenidenYuklendi:
            // The service's copy instead of the edits, nothing written.
            ben->yuklendi(sonuc.json);
            ben->durum_.kayitBitti(true);
            break;
        case ButunKayit::Sonuc::vazgecildi:
        case ButunKayit::Sonuc::gitti:
            ben->durum_.kayitBitti(false);
            break;
        }
    } catch (const std::exception &h) {
        if (!ben)
            co_return;
        ben->durum_.kayitBitti(false);
        ortak::bildir(ben, api::hataMetni(h), true);
    }
    ben->goster();
    if (ben->kayittanSonra_)
        std::exchange(ben->kayittanSonra_, {})();
}

// --- DersProgramiDuzenleyici

DersProgramiDuzenleyici::DersProgramiDuzenleyici(QWidget *ebeveyn)
    : ZamanDuzenleyicisi(QStringLiteral("/v1/okul/ders-programi"), QStringLiteral("/v1/yonetim/okul/ders-programi"),
                         QStringLiteral("Ders saatleri kaydedildi."), QStringLiteral("Zil saatleri"), ebeveyn)
{
    setObjectName(QStringLiteral("dersProgramiDuzenleyici"));
    goster();
    yukle();
}

void DersProgramiDuzenleyici::al(const Json &cevap)
{
    program_ = ders_programi::HaftaProgrami::coz(cevap);
}

ButunKayit::Json DersProgramiDuzenleyici::oz(const Json &okunan) const
{
    // The week is saved whole: a lesson a colleague added or deleted since
    // this editor took the week would be undone without a word.
    return ders_programi::HaftaProgrami::coz(okunan).oz();
}

QPushButton *DersProgramiDuzenleyici::dugme(const QString &ad) const
{
    return govde_ ? govde_->findChild<QPushButton *>(ad) : nullptr;
}

QList<QPushButton *> DersProgramiDuzenleyici::saatDugmeleri() const
{
    return govde_ ? govde_->findChildren<QPushButton *>(QStringLiteral("saat")) : QList<QPushButton *>();
}

void DersProgramiDuzenleyici::gunSec(qint64 gun)
{
    gun_ = gun;
    goster();
}

void DersProgramiDuzenleyici::gunuDegistir(const std::function<void(ders_programi::Gun &)> &duzenleme)
{
    degistir([this, &duzenleme] { duzenleme(program_->gun(gun_)); });
}

void DersProgramiDuzenleyici::dersEkle()
{
    gunuDegistir([](ders_programi::Gun &g) {
        if (g.dersler.size() < ders_programi::enCokDers)
            ders_programi::dersEkle(g);
    });
}

void DersProgramiDuzenleyici::sonDersiSil()
{
    gunuDegistir([](ders_programi::Gun &g) {
        if (!g.dersler.isEmpty())
            g.dersler.removeLast();
    });
}

void DersProgramiDuzenleyici::ogleAyarla(bool acik)
{
    gunuDegistir([acik](ders_programi::Gun &g) {
        if (acik)
            ders_programi::ogleAc(g);
        else
            g.ogle.reset();
    });
}

QCoro::Task<> DersProgramiDuzenleyici::saatDuzenle(int ders, bool baslangic)
{
    if (!program_)
        co_return;
    QPointer<DersProgramiDuzenleyici> ben(this);
    const ders_programi::Gun &gun = program_->gun(gun_);
    const std::optional<ders_programi::DersSaati> aralik =
        ders < 0 ? gun.ogle : std::optional<ders_programi::DersSaati>(gun.dersler.value(ders));
    if (!aralik)
        co_return;
    const QString baslik = ders < 0
        ? (baslangic ? QStringLiteral("Öğle arası başlangıcı") : QStringLiteral("Öğle arası bitişi"))
        : QString::number(ders + 1) + (baslangic ? QStringLiteral(". ders başlangıcı") : QStringLiteral(". ders bitişi"));
    const qint64 gunNo = gun_;
    const std::optional<int> secilen = co_await ders_programi::saatSec(this, baslangic ? aralik->bas : aralik->bit, baslik);
    if (!secilen || !ben || ben->gun_ != gunNo)
        co_return;
    ben->gunuDegistir([ders, baslangic, deger = *secilen](ders_programi::Gun &g) {
        ders_programi::DersSaati *hedef = ders < 0 ? (g.ogle ? &*g.ogle : nullptr) : (ders < g.dersler.size() ? &g.dersler[ders] : nullptr);
        if (!hedef)
            return;
        if (baslangic)
            ders_programi::baslangicAyarla(*hedef, deger);
        else
            hedef->bit = deger;
    });
}

QCoro::Task<> DersProgramiDuzenleyici::kopyala()
{
    if (!program_)
        co_return;
    QPointer<DersProgramiDuzenleyici> ben(this);
    const qint64 kaynak = gun_;
    SahipliPencere<GunKopyalamaPenceresi> pencere(new GunKopyalamaPenceresi(window(), kaynak, *program_));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || sonuc != QDialog::Accepted)
        co_return;
    const QList<qint64> hedefler = pencere->secilenler();
    const bool kopyalandi = ben->degistir([&ben, kaynak, &hedefler] {
        const ders_programi::Gun gun = ben->program_->gun(kaynak);
        for (qint64 h : hedefler)
            ben->program_->gun(h) = gun.kopya();
    });
    if (kopyalandi)
        ortak::bildir(ben, ders_programi::kopyaBildirimi(kaynak, hedefler));
}

void DersProgramiDuzenleyici::ciz()
{
    if (govde_) {
        // Out of the tree at once (a button of it may be the one that
        // called), deleted once the event loop is back. Hidden while it
        // still stands in the layout: it is the editor's body drawn again in
        // place, not a panel over the page that went away.
        govde_->hide();
        kart()->duzen()->removeWidget(govde_);
        govde_->setParent(nullptr);
        govde_->deleteLater();
    }
    govde_ = new QWidget(kart());
    kart()->duzen()->addWidget(govde_);
    auto *d = new QVBoxLayout(govde_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    // A weekday looked at is part of the week from then on, sent with the
    // next save.
    const ders_programi::Gun &gun = program_->gun(gun_);
    const bool kaydediliyor = durum_.kaydediliyor();

    auto *gunler = new AkisDuzeni(nullptr, 6, 6);
    for (qint64 g = 1; g <= 7; ++g) {
        const int sayi = program_->dersSayisi(g);
        auto *cip = new QPushButton(ders_programi::gunKisaAdi(g) + (sayi > 0 ? QStringLiteral(" · ") + QString::number(sayi) : QString()),
                                    govde_);
        cip->setObjectName(QStringLiteral("gun%1").arg(g));
        cip->setCheckable(true);
        cip->setChecked(g == gun_);
        cip->setStyleSheet(QStringLiteral("QPushButton { min-height: 34px; padding: 0 12px; border-radius: 17px; }"));
        ortak::rolVer(cip, g == gun_ ? DugmeRolu::birincil : DugmeRolu::cerceveli);
        connect(cip, &QPushButton::clicked, this, [this, g] { gunSec(g); });
        gunler->addWidget(cip);
    }
    d->addLayout(gunler);
    QLabel *ad = parca::yazi(ders_programi::gunAdi(gun_), 16, 700, govde_);
    ad->setObjectName(QStringLiteral("gunAdi"));
    d->addWidget(ad);
    if (gun.dersler.isEmpty()) {
        QLabel *bos = parca::ipucu(QStringLiteral("Bu gün ders yok (hatırlatma gitmez). Ders ekleyin."), 13, govde_);
        bos->setObjectName(QStringLiteral("dersYok"));
        d->addWidget(bos);
    }
    for (int i = 0; i < gun.dersler.size(); ++i) {
        auto *satir = new QHBoxLayout;
        satir->setSpacing(8);
        QLabel *no = parca::yazi(QString::number(i + 1) + QStringLiteral(". ders"), 13.5, 600, govde_);
        no->setMinimumWidth(64);
        satir->addWidget(no);
        QPushButton *bas = saatDugmesi(gun.dersler[i].bas, govde_);
        bas->setEnabled(!kaydediliyor);
        connect(bas, &QPushButton::clicked, this, [this, i] { saatDuzenle(i, true); });
        kayittanSonra(bas, [this, i] { saatDuzenle(i, true); });
        satir->addWidget(bas);
        satir->addWidget(parca::yazi(QStringLiteral("–"), 13.5, 400, govde_));
        QPushButton *bit = saatDugmesi(gun.dersler[i].bit, govde_);
        bit->setEnabled(!kaydediliyor);
        connect(bit, &QPushButton::clicked, this, [this, i] { saatDuzenle(i, false); });
        kayittanSonra(bit, [this, i] { saatDuzenle(i, false); });
        satir->addWidget(bit);
        if (i == gun.dersler.size() - 1) {
            auto *sil = ortak::dugme(QString(), DugmeRolu::ikon, Ikon::cop, tema_renk::kirmizi, govde_);
            sil->setObjectName(QStringLiteral("sonDersiSil"));
            sil->setToolTip(QStringLiteral("Son dersi sil"));
            sil->setEnabled(!kaydediliyor);
            connect(sil, &QPushButton::clicked, this, &DersProgramiDuzenleyici::sonDersiSil);
            kayittanSonra(sil, [this] { sonDersiSil(); });
            satir->addWidget(sil);
        }
        satir->addStretch();
        d->addLayout(satir);
    }
    if (gun.dersler.size() < ders_programi::enCokDers) {
        auto *ekle = ortak::dugme(QStringLiteral("Ders ekle"), DugmeRolu::metin, Ikon::arti, std::nullopt, govde_);
        ekle->setObjectName(QStringLiteral("dersEkle"));
        ekle->setEnabled(!kaydediliyor);
        connect(ekle, &QPushButton::clicked, this, &DersProgramiDuzenleyici::dersEkle);
        kayittanSonra(ekle, [this] { dersEkle(); });
        d->addWidget(ekle, 0, Qt::AlignLeft);
    }
    d->addWidget(ortak::ayrac(govde_));

    auto *ogle = new QHBoxLayout;
    ogle->setSpacing(8);
    QLabel *ogleEtiketi = parca::yazi(QStringLiteral("Öğle arası"), 13.5, 600, govde_);
    ogleEtiketi->setMinimumWidth(84);
    ogle->addWidget(ogleEtiketi);
    if (gun.ogle) {
        QPushButton *bas = saatDugmesi(gun.ogle->bas, govde_);
        bas->setEnabled(!kaydediliyor);
        connect(bas, &QPushButton::clicked, this, [this] { saatDuzenle(-1, true); });
        kayittanSonra(bas, [this] { saatDuzenle(-1, true); });
        ogle->addWidget(bas);
        ogle->addWidget(parca::yazi(QStringLiteral("–"), 13.5, 400, govde_));
        QPushButton *bit = saatDugmesi(gun.ogle->bit, govde_);
        bit->setEnabled(!kaydediliyor);
        connect(bit, &QPushButton::clicked, this, [this] { saatDuzenle(-1, false); });
        kayittanSonra(bit, [this] { saatDuzenle(-1, false); });
        ogle->addWidget(bit);
    } else {
        QLabel *yok = parca::ipucu(QStringLiteral("yok"), 13.5, govde_);
        yok->setObjectName(QStringLiteral("ogleYok"));
        ogle->addWidget(yok);
    }
    ogle->addStretch();
    auto *anahtar = new QCheckBox(govde_);
    anahtar->setObjectName(QStringLiteral("ogleAnahtari"));
    anahtar->setChecked(gun.ogle.has_value());
    anahtar->setEnabled(!kaydediliyor);
    connect(anahtar, &QCheckBox::toggled, this, &DersProgramiDuzenleyici::ogleAyarla);
    kayittanSonra(anahtar, [this, acik = !gun.ogle.has_value()] { ogleAyarla(acik); });
    ogle->addWidget(anahtar);
    d->addLayout(ogle);

    auto *eylemler = new AkisDuzeni(nullptr, 8, 6);
    if (!gun.dersler.isEmpty() || gun.ogle) {
        auto *kopya = ortak::dugme(QStringLiteral("Başka günlere kopyala"), DugmeRolu::cerceveli, Ikon::kopyala,
                                   std::nullopt, govde_);
        kopya->setObjectName(QStringLiteral("kopyala"));
        kopya->setEnabled(!kaydediliyor);
        connect(kopya, &QPushButton::clicked, this, [this] { kopyala(); });
        kayittanSonra(kopya, [this] { kopyala(); });
        eylemler->addWidget(kopya);
    }
    auto *kaydet = ortak::dugme(QStringLiteral("Ders saatlerini kaydet"), DugmeRolu::birincil, Ikon::onay, std::nullopt, govde_);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    kaydet->setEnabled(durum_.degisti() && !kaydediliyor);
    connect(kaydet, &QPushButton::clicked, this, [this] { this->kaydet(); });
    eylemler->addWidget(kaydet);
    d->addLayout(eylemler);
}

// --- GunKopyalamaPenceresi

GunKopyalamaPenceresi::GunKopyalamaPenceresi(QWidget *ebeveyn, qint64 kaynak, const ders_programi::HaftaProgrami &program)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("gunKopyala"), ders_programi::gunAdi(kaynak) + QStringLiteral(" saatlerini kopyala"),
                                    420);
    d->addWidget(parca::ipucu(QStringLiteral("Hangi günlere kopyalansın? Seçilen günlerin şimdiki saatleri değişir."), 13,
                              this));
    for (qint64 g = 1; g <= 7; ++g) {
        if (g == kaynak)
            continue;
        const int sayi = program.dersSayisi(g);
        auto *kutu = new QCheckBox(ders_programi::gunAdi(g) + QStringLiteral("  ·  ")
                                       + (sayi == 0 ? QStringLiteral("ders yok") : QString::number(sayi) + QStringLiteral(" ders")),
                                   this);
        kutu->setObjectName(QStringLiteral("gun%1").arg(g));
        d->addWidget(kutu);
        kutular_.append({g, kutu});
        connect(kutu, &QCheckBox::toggled, this, [this] { kopyala_->setEnabled(!secilenler().isEmpty()); });
    }
    auto *hizli = new QHBoxLayout;
    auto *haftaIci = ortak::dugme(QStringLiteral("Hafta içi"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    haftaIci->setObjectName(QStringLiteral("haftaIci"));
    connect(haftaIci, &QPushButton::clicked, this, [this] { sec({1, 2, 3, 4, 5}); });
    hizli->addWidget(haftaIci);
    auto *hicbiri = ortak::dugme(QStringLiteral("Hiçbiri"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    hicbiri->setObjectName(QStringLiteral("hicbiri"));
    connect(hicbiri, &QPushButton::clicked, this, [this] { sec({}); });
    hizli->addWidget(hicbiri);
    hizli->addStretch();
    d->addLayout(hizli);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    kopyala_ = parca::onay(this, eylemler, QStringLiteral("Kopyala"));
    kopyala_->setEnabled(false);
}

QList<qint64> GunKopyalamaPenceresi::secilenler() const
{
    QList<qint64> gunler;
    for (const auto &[g, kutu] : kutular_) {
        if (kutu->isChecked())
            gunler.append(g);
    }
    return gunler;
}

void GunKopyalamaPenceresi::sec(const QList<qint64> &gunler)
{
    for (const auto &[g, kutu] : kutular_)
        kutu->setChecked(gunler.contains(g));
}

// --- PansiyonSaatleri

PansiyonSaatleri::PansiyonSaatleri(QWidget *ebeveyn)
    : ZamanDuzenleyicisi(QStringLiteral("/v1/pansiyon/turler"), QStringLiteral("/v1/yonetim/pansiyon/tur-saatleri"),
                         QStringLiteral("Yoklama saatleri kaydedildi."), QStringLiteral("Yoklama saatleri"), ebeveyn)
{
    setObjectName(QStringLiteral("pansiyonSaatleri"));
    satirlar_ = new QVBoxLayout;
    satirlar_->setSpacing(8);
    kart()->duzen()->addLayout(satirlar_);
    kaydet_ = ortak::dugme(QStringLiteral("Yoklama saatlerini kaydet"), DugmeRolu::birincil, Ikon::onay, std::nullopt, kart());
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    kart()->duzen()->addWidget(kaydet_, 0, Qt::AlignRight);
    goster();
    yukle();
}

void PansiyonSaatleri::al(const Json &cevap)
{
    veri_ = ders_programi::PansiyonSaatleriVerisi::al(cevap);
}

ButunKayit::Json PansiyonSaatleri::oz(const Json &okunan) const
{
    // The times of the types shown here, which the save sends all of: a
    // colleague's new time for one of them would be put back in silence.
    return veri_ ? veri_->oz(okunan) : okunan;
}

QCoro::Task<> PansiyonSaatleri::saatSec(QString id)
{
    if (!veri_ || durum_.kaydediliyor())
        co_return;
    QPointer<PansiyonSaatleri> ben(this);
    QString ad;
    for (const Json &t : veri_->turler) {
        if (t.value("id", Json()) == Json(id.toStdString()))
            ad = adMetni(t);
    }
    const std::optional<int> secilen =
        co_await ders_programi::saatSec(this, veri_->saat(id).value_or(1140), ad + QStringLiteral(" saati"));
    if (!secilen || !ben)
        co_return;
    ben->degistir([&ben, &id, &secilen] { ben->veri_->saatAyarla(id, *secilen); });
}

void PansiyonSaatleri::saatiKaldir(const QString &id)
{
    degistir([this, &id] { veri_->saatAyarla(id, std::nullopt); });
}

void PansiyonSaatleri::ciz()
{
    for (QWidget *w : std::as_const(satirListesi_)) {
        w->hide();
        satirlar_->removeWidget(w);
        w->deleteLater();
    }
    satirListesi_.clear();
    saatDugmeleri_.clear();
    kaldirDugmeleri_.clear();
    const bool kaydediliyor = durum_.kaydediliyor();
    for (int i = 0; i < veri_->turler.size(); ++i) {
        const QString id = veri_->saatler[i].first;
        const std::optional<int> saat = veri_->saatler[i].second;
        auto *satir = new QWidget;
        satir->setObjectName(QStringLiteral("tur"));
        auto *d = new QHBoxLayout(satir);
        d->setContentsMargins(0, 0, 0, 0);
        d->addWidget(parca::yazi(adMetni(veri_->turler[i]), 14, 700, satir), 1);
        auto *dugme = ortak::dugme(saat ? ders_programi::saatYazisi(*saat) : QStringLiteral("Saat yok"), DugmeRolu::cerceveli,
                                   std::nullopt, saat ? std::nullopt : std::optional<QColor>(AppColors::secondaryText(this)),
                                   satir);
        dugme->setObjectName(QStringLiteral("saat"));
        dugme->setEnabled(!kaydediliyor);
        connect(dugme, &QPushButton::clicked, this, [this, id] { saatSec(id); });
        kayittanSonra(dugme, [this, id] { saatSec(id); });
        d->addWidget(dugme);
        auto *kaldir = ortak::dugme(QString(), DugmeRolu::ikon, Ikon::kapat, std::nullopt, satir);
        kaldir->setObjectName(QStringLiteral("kaldir"));
        kaldir->setToolTip(QStringLiteral("Saati kaldır"));
        kaldir->setEnabled(!kaydediliyor && saat.has_value());
        connect(kaldir, &QPushButton::clicked, this, [this, id] { saatiKaldir(id); });
        if (saat)
            kayittanSonra(kaldir, [this, id] { saatiKaldir(id); });
        d->addWidget(kaldir);
        satirlar_->addWidget(satir);
        satirListesi_.append(satir);
        saatDugmeleri_.append(dugme);
        kaldirDugmeleri_.append(kaldir);
    }
    kaydet_->setEnabled(durum_.degisti() && !kaydediliyor);
}
