#include "ekranlar/mesem/mesem_karar_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/mesem/emesem_aktarim_ekrani.h"
#include "ekranlar/mesem/mesem_ekrani.h"
#include "ekranlar/mesem/mesem_karar_tablosu.h"
#include "ekranlar/mesem/mesem_yoklama_ekrani.h"
#include "theme/app_theme.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using mesem_ortak::yazi;
using mesem_renk::renk;

namespace {
const QString kararYolu = QStringLiteral("/v1/yonetim/mesem/karar");

// The day of the page's scope as the service holds it now.
QCoro::Task<MesemTopluGun> kararGunuOku(QString yol)
{
    const auto okuma = [yol](ApiIstemcisi &api) { return api.get(yol); };
    const Json cevap = co_await OturumKapsami::oku().istek(okuma);
    co_return MesemTopluGun::json(cevap);
}
} // namespace

// ---- MesemKararSekmesi

MesemKararSekmesi::MesemKararSekmesi(QWidget *ebeveyn)
    : MesemGunluSekme(QStringLiteral("karar_sekmesi"), ebeveyn)
{
    QWidget *sutun = liste_->sutun();
    liste_->duzen()->addWidget(yazi(QStringLiteral("Yoklamayı onaylamak için bütün sınıfları, bir sınıf seviyesini ya da "
                                                   "bir sınıfı açın: SY sabah yarım gün, ÖY öğleden sonra yarım gün, T tam "
                                                   "gün yok. Kararı olmayan öğrenci o gün okula gelmiş sayılır."),
                                    AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, sutun, QStringLiteral("ipucu")));
    aktar_ = cizelge_ogeleri::dugme(QStringLiteral("e-MESEM'e aktar"), DugmeRolu::cerceveli,
                                    CizelgeIkonu::yukle, sutun);
    aktar_->setObjectName(QStringLiteral("aktar"));
    connect(aktar_, &QPushButton::clicked, this, [this] { aktar(); });
    liste_->duzen()->addWidget(aktar_, 0, Qt::AlignLeft);
    icerikKur();
}

QString MesemKararSekmesi::yol() const
{
    return mesem_karar::ozetYolu(gun());
}

QDateTime MesemKararSekmesi::cevapAl(const Json &cevap)
{
    MesemGunBilgisi bilgi = MesemGunBilgisi::json(cevap);
    QList<MesemKararOzeti> ozetler;
    json_okuma::herNesne(cevap, "siniflar", [&](const Json &s) { ozetler.append(MesemKararOzeti::json(s)); });
    const QDateTime bugun = mesem_modeli::gun(bilgi.bugun);
    bilgi_ = std::move(bilgi);
    ozetler_ = std::move(ozetler);
    return bugun;
}

QCoro::Task<> MesemKararSekmesi::ac(std::optional<QString> kapsam, std::optional<MesemSinif> sinif)
{
    QPointer<MesemKararSekmesi> ben(this);
    co_await MesemSinifKarariEkrani::acVeBekle(this, mesem_modeli::gunMetni(gun()), std::move(kapsam), std::move(sinif));
    if (ben)
        ben->yukle();
}

QCoro::Task<> MesemKararSekmesi::aktar()
{
    co_await BolumYigini::acVeBekle(this, new EmesemAktarimEkrani(gun()));
}

void MesemKararSekmesi::insa()
{
    QVBoxLayout *d = govdeyiBosalt();
    if (!d)
        return;
    if (!ozetler_ || !bilgi_) {
        d->addWidget(new OrtadaYukleniyor(std::nullopt, icerik_));
        return;
    }
    if (const std::optional<QString> u = mesem_karar::gunUyarisi(*bilgi_)) {
        auto *b = new BilgiKutusu(*u, renk(mesem_renk::camgobegi), Ikon::bilgi, icerik_);
        b->setObjectName(QStringLiteral("uyari"));
        d->addWidget(b);
    }
    if (ozetler_->isEmpty()) {
        if (!bilgi_->tatil && bilgi_->mesemGunu) {
            auto *b = new BilgiKutusu(QStringLiteral("Bu gün için programda MESEM dersi yok."), renk(mesem_renk::mavi),
                                      Ikon::bilgi, icerik_);
            b->setObjectName(QStringLiteral("bos"));
            d->addWidget(b);
        }
        return;
    }
    auto *dugmeler = new QWidget(icerik_);
    dugmeler->setObjectName(QStringLiteral("kapsamlar"));
    auto *akis = new AkisDuzeni(dugmeler);
    auto *hepsi = cizelge_ogeleri::dugme(QStringLiteral("Bütün sınıflar (%1)").arg(ozetler_->size()),
                                         DugmeRolu::birincil, std::nullopt, dugmeler);
    connect(hepsi, &QPushButton::clicked, this, [this] { ac(QStringLiteral("hepsi"), std::nullopt); });
    akis->addWidget(hepsi);
    const QList<int> seviyeler = mesem_karar::seviyeler(*ozetler_);
    if (seviyeler.size() >= 2) {
        for (int s : seviyeler) {
            auto *b = cizelge_ogeleri::dugme(
                QStringLiteral("%1. sınıflar (%2)").arg(s).arg(mesem_karar::seviyedekiSinif(*ozetler_, s)),
                DugmeRolu::cerceveli, std::nullopt, dugmeler);
            connect(b, &QPushButton::clicked, this, [this, s] { ac(QString::number(s), std::nullopt); });
            akis->addWidget(b);
        }
    }
    d->addWidget(dugmeler);
    d->addWidget(new SectionLabel(QStringLiteral("Sınıflar"), std::nullopt, nullptr, icerik_));
    for (const MesemKararOzeti &o : std::as_const(*ozetler_)) {
        auto *kart = new TiklanirKart(icerik_);
        kart->setObjectName(QStringLiteral("sinif_karti"));
        kart->setProperty("sinif", o.sinif.ad());
        ortak::kayitKimligi(kart, o.sinif.ad());
        kart->duzen()->addWidget(yazi(o.sinif.ad(), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, kart, QStringLiteral("ad")));
        auto *cipler = new QHBoxLayout;
        cipler->setSpacing(6);
        cipler->addWidget(new SoftChip(QStringLiteral("Yoklama %1/%2 ders").arg(o.alinan).arg(o.ders),
                                       renk(o.alinan == o.ders ? mesem_renk::yesil : mesem_renk::kehribar), std::nullopt,
                                       11, kart));
        if (o.yok > 0)
            cipler->addWidget(new SoftChip(QStringLiteral("%1 öğrenci yok yazıldı").arg(o.yok), renk(mesem_renk::kirmizi),
                                           std::nullopt, 11, kart));
        if (o.karar > 0)
            cipler->addWidget(new SoftChip(QStringLiteral("%1 karar").arg(o.karar), renk(mesem_renk::mavi), std::nullopt, 11,
                                           kart));
        cipler->addStretch();
        kart->duzen()->addLayout(cipler);
        const MesemSinif sinif = o.sinif;
        connect(kart, &TiklanirKart::tiklandi, this, [this, sinif] { ac(std::nullopt, sinif); });
        d->addWidget(kart);
    }
}

QList<QPushButton *> MesemKararSekmesi::kapsamDugmeleri() const
{
    for (QWidget *w : ortak::duzendekiler<QWidget>(icerik_->layout())) {
        if (w->objectName() == QLatin1String("kapsamlar"))
            return ortak::duzendekiler<QPushButton>(w->layout());
    }
    return {};
}

QWidget *MesemKararSekmesi::kart(const MesemSinif &sinif) const
{
    for (TiklanirKart *k : ortak::duzendekiler<TiklanirKart>(icerik_->layout())) {
        if (k->property("sinif").toString() == sinif.ad())
            return k;
    }
    return nullptr;
}

// ---- MesemSinifKarariEkrani

MesemSinifKarariEkrani::MesemSinifKarariEkrani(QString tarih, std::optional<QString> kapsam,
                                               std::optional<MesemSinif> sinif, QWidget *ebeveyn)
    : QWidget(ebeveyn), durum_(std::move(tarih), std::move(sinif), std::move(kapsam))
{
    setObjectName(QStringLiteral("sinif_karari_ekrani"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    cubuk_ = new MesemSayfaCubugu(QStringLiteral("Yoklama onaylama · ") + durum_.kapsamAdi(), [this] { kapat(); }, this);
    tercihDugmesi_ = new QToolButton(cubuk_);
    tercihDugmesi_->setObjectName(QStringLiteral("tercih"));
    tercihDugmesi_->setAutoRaise(true);
    tercihDugmesi_->setToolTip(QStringLiteral("Karar önerisi"));
    ortak::rolVer(tercihDugmesi_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    cizelge_ogeleri::ikonVer(tercihDugmesi_, CizelgeIkonu::isilti, 20);
    tercihDugmesi_->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(tercihDugmesi_);
    tercihler_ = new QActionGroup(menu);
    for (const auto &[metin, deger] : {std::pair{"Öneri: her açılışta sor", "sor"}, std::pair{"Öneri: sormadan uygula", "uygula"},
                                       std::pair{"Öneri: sorma", "kapali"}}) {
        QAction *a = menu->addAction(QString::fromUtf8(metin));
        a->setCheckable(true);
        a->setData(QString::fromUtf8(deger));
        tercihler_->addAction(a);
        const QString t = QString::fromUtf8(deger);
        connect(a, &QAction::triggered, this, [this, t] { tercihYaz(t); });
    }
    tercihDugmesi_->setMenu(menu);
    cubuk_->eylemler()->addWidget(tercihDugmesi_);
    d->addWidget(cubuk_);

    govde_ = new MesemGovde([this] { yukle(); }, this);
    liste_ = new MesemListesi(1100, govde_);
    liste_->cekinceYenile([this] { return yukle(); });
    govde_->icerikKoy(liste_);
    d->addWidget(govde_, 1);

    TazelenirAyarlari ayar;
    ayar.tazelenebilir = [this] { return !durum_.bekleyenVar(); };
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(); }, ayar);
    insa();
    yukle();
}

QCoro::Task<> MesemSinifKarariEkrani::acVeBekle(QWidget *yer, QString tarih, std::optional<QString> kapsam,
                                                std::optional<MesemSinif> sinif)
{
    co_await BolumYigini::acVeBekle(yer, new MesemSinifKarariEkrani(std::move(tarih), std::move(kapsam), std::move(sinif)));
}

QCoro::Task<> MesemSinifKarariEkrani::yukle()
{
    QPointer<MesemSinifKarariEkrani> ben(this);
    const QString yol = durum_.yol();
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        const Json cevap = co_await oturum.istek(cagri);
        const QString tercih = mesem_karar::tercihOku(tercih::metin(tercih::mesemOneriTercihi));
        if (!ben)
            co_return;
        ben->uygula(MesemTopluGun::json(cevap), tercih);
    } catch (const std::exception &h) {
        if (ben) {
            ben->durum_.yuklemeBasarisiz(api::hataMetni(h));
            ben->insa();
        }
        co_return;
    }
    if (ben && ben->durum_.onerileriSunmaliMi())
        co_await ben->onerileriSun();
}

void MesemSinifKarariEkrani::uygula(MesemTopluGun gun, QString tercih)
{
    durum_.al(std::move(gun), std::move(tercih));
    insa();
}

void MesemSinifKarariEkrani::insa()
{
    for (QAction *a : tercihler_->actions())
        a->setChecked(a->data().toString() == durum_.tercih());
    if (govde_->goster(durum_.topluGun().has_value(), durum_.hata()))
        govdeyiKur();
}

int MesemSinifKarariEkrani::govdeGenisligi() const
{
    return width();
}

void MesemSinifKarariEkrani::govdeyiKur()
{
    const MesemTopluGun &t = *durum_.topluGun();
    const int enCok = durum_.enCokSaat();
    tablo_ = MesemKararDurumu::tabloMu(govdeGenisligi(), enCok);
    liste_->setEnCok(MesemKararDurumu::icerikGenisligi(enCok));
    // A class's students stay the same widget through a rebuild: its
    // buttons know which of them now stand for other students. A class's
    // table made anew where another class's stood is told as such.
    QList<MesemKararTablosu *> eskiler = tablolar();
    for (MesemKararTablosu *t : std::as_const(eskiler))
        liste_->duzen()->removeWidget(t);
    liste_->bosalt();
    QWidget *sutun = liste_->sutun();
    QVBoxLayout *d = liste_->duzen();

    auto *ozet = new TiklanirKart(sutun);
    ozet->setObjectName(QStringLiteral("ozet_karti"));
    ozet->setTiklanir(false);
    ozet->duzen()->addWidget(yazi(durum_.ozetBasligi(), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, ozet,
                                  QStringLiteral("ozet_basligi")));
    if (t.bilgi.tatil) {
        QLabel *tatil = ortak::etiket(QStringLiteral("Tatil: ") + *t.bilgi.tatil, AppTheme::yazi(13, 700),
                                      AppColors::onTint(this, renk(mesem_renk::camgobegi)), ozet);
        tatil->setObjectName(QStringLiteral("tatil"));
        ozet->duzen()->addWidget(tatil);
    }
    sayim_ = yazi(QString(), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, ozet, QStringLiteral("sayim"));
    ozet->duzen()->addWidget(sayim_);
    auto *satir = new QHBoxLayout;
    suzgec_ = new SelectPill(QStringLiteral("Yalnız \"yok\" yazılanlar"), renk(mesem_renk::kirmizi), durum_.yalnizYok(),
                             std::nullopt, ozet);
    suzgec_->setObjectName(QStringLiteral("yalniz_yok"));
    connect(suzgec_, &SelectPill::clicked, this, [this] { setYalnizYok(!durum_.yalnizYok()); });
    satir->addWidget(suzgec_);
    sayilar_ = ortak::etiket(QString(), AppTheme::yazi(13, 700), ortak::TemaRengi::yazi, ozet);
    sayilar_->setObjectName(QStringLiteral("sayilar"));
    satir->addWidget(sayilar_, 1);
    ozet->duzen()->addLayout(satir);
    d->addWidget(ozet);
    sayimlariGuncelle();

    if (t.gruplar.isEmpty()) {
        auto *b = new BilgiKutusu(QStringLiteral("Bu gün için bu sınıflarda MESEM dersi yok."), renk(mesem_renk::mavi),
                                  Ikon::bilgi, sutun);
        b->setObjectName(QStringLiteral("bos"));
        d->addWidget(b);
    }
    for (int i = 0; i < t.gruplar.size(); ++i) {
        const MesemSinifGunu &g = t.gruplar[i];
        if (durum_.disarida(g))
            continue;
        d->addWidget(yazi(g.sinif.ad(), AppTheme::yazi(16, 800), ortak::TemaRengi::yazi, sutun, QStringLiteral("sinif_basligi")));
        if (g.dersler.isEmpty()) {
            d->addWidget(yazi(QStringLiteral("Bu gün sınıfın MESEM dersi yok; karar yine verilebilir."), AppTheme::yazi(12.5),
                              ortak::TemaRengi::ikincilYazi, sutun, QStringLiteral("derssiz")));
        } else {
            auto *dersler = new QWidget(sutun);
            dersler->setObjectName(QStringLiteral("dersler"));
            auto *akis = new AkisDuzeni(dersler);
            for (const MesemGunDersi &ders : g.dersler) {
                QString metin = QString::number(ders.saat) + QStringLiteral(". ")
                                + (ders.ders.isEmpty() ? QStringLiteral("ders") : ders.ders);
                if (!ders.dal.isEmpty())
                    metin += QStringLiteral(" · ") + ders.dal;
                auto *cip = cizelge_ogeleri::dugme(metin, DugmeRolu::cerceveli, std::nullopt, dersler);
                cip->setIcon(ortak::ikonResmi(ders.kayit ? Ikon::onay : Ikon::saat, 16,
                                              renk(ders.kayit ? mesem_renk::yesil : mesem_renk::kehribar)));
                QStringList ipucu;
                if (ders.ogretmen)
                    ipucu.append(*ders.ogretmen);
                ipucu.append(ders.kayit ? QStringLiteral("yoklama alındı (%1 yok)").arg(ders.kayit->yok)
                                        : QStringLiteral("yoklama alınmadı"));
                cip->setToolTip(duz_metin::ipucu(ipucu.join(QStringLiteral(" · "))));
                connect(cip, &QPushButton::clicked, this, [this, i, ders] { dersiAc(i, ders); });
                akis->addWidget(cip);
            }
            d->addWidget(dersler);
        }
        if (g.ogrenciler.isEmpty()) {
            auto *b = new BilgiKutusu(QStringLiteral("Bu sınıfta öğrenci yok."), renk(mesem_renk::mavi), Ikon::bilgi, sutun);
            b->setObjectName(QStringLiteral("ogrencisiz"));
            d->addWidget(b);
        } else if (durum_.gorunen(g).isEmpty()) {
            auto *b = new BilgiKutusu(QStringLiteral("Derslerde \"yok\" yazılan öğrenci yok."), renk(mesem_renk::yesil),
                                      Ikon::onay, sutun);
            b->setObjectName(QStringLiteral("yoksuz"));
            d->addWidget(b);
        } else {
            const auto eski = std::find_if(eskiler.cbegin(), eskiler.cend(),
                                           [&g](const MesemKararTablosu *t) { return t->sinif() == g.sinif; });
            MesemKararTablosu *tablo = eski == eskiler.cend() ? nullptr : eskiler.takeAt(eski - eskiler.cbegin());
            if (tablo && tablo->tabloMu() == tablo_) {
                tablo->ayarla(i);
            } else {
                if (tablo) {
                    tablo->hide();
                    tablo->deleteLater();
                }
                tablo = new MesemKararTablosu(durum_, i, tablo_, sutun);
                ortak::kayitKimligi(tablo, g.sinif.ad());
                connect(tablo, &MesemKararTablosu::saatIstendi, this, [this](int grup, int saat) { saatiAc(grup, saat); });
                connect(tablo, &MesemKararTablosu::kararIstendi, this,
                        [this](const QString &id, const QString &deger) { kararVer(id, deger); });
                connect(tablo, &MesemKararTablosu::nedenIstendi, this, &MesemSinifKarariEkrani::nedenMenusu);
            }
            d->addWidget(tablo);
        }
    }
    for (MesemKararTablosu *t : std::as_const(eskiler)) {
        t->hide();
        t->deleteLater();
    }
    if (const std::optional<QString> disarida = durum_.disaridakiler())
        d->addWidget(yazi(*disarida, AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, sutun, QStringLiteral("disaridakiler")));
}

void MesemSinifKarariEkrani::sayimlariGuncelle()
{
    if (sayim_)
        sayim_->setText(durum_.sayimMetni());
    if (sayilar_)
        sayilar_->setText(durum_.kararSayilari());
}

void MesemSinifKarariEkrani::ogrenciDegisti(const QString &id)
{
    sayimlariGuncelle();
    for (MesemKararTablosu *t : tablolar()) {
        const bool burada = std::any_of(t->sinifGunu().ogrenciler.cbegin(), t->sinifGunu().ogrenciler.cend(),
                                        [&](const Ogrenci &o) { return o.id == id; });
        if (burada && t->yenile()) {
            // Who is shown changed: the filter's classes and lines follow.
            govdeyiKur();
            return;
        }
    }
}

QList<MesemKararTablosu *> MesemSinifKarariEkrani::tablolar() const
{
    return ortak::duzendekiler<MesemKararTablosu>(liste_->duzen());
}

MesemKararTablosu *MesemSinifKarariEkrani::tablo(const MesemSinif &sinif) const
{
    for (MesemKararTablosu *t : tablolar()) {
        if (t->sinif() == sinif)
            return t;
    }
    return nullptr;
}

QString MesemSinifKarariEkrani::sayimMetni() const
{
    return sayim_ ? sayim_->text() : QString();
}

QString MesemSinifKarariEkrani::kararSayilari() const
{
    return sayilar_ ? sayilar_->text() : QString();
}

QStringList MesemSinifKarariEkrani::metinler() const
{
    QStringList l;
    const QLayout *d = liste_->duzen();
    for (int i = 0; i < d->count(); ++i) {
        QWidget *w = d->itemAt(i)->widget();
        if (!w)
            continue;
        if (w->objectName() == QLatin1String("dersler")) {
            for (QPushButton *b : ortak::duzendekiler<QPushButton>(w->layout()))
                l.append(b->text());
        } else if (qobject_cast<MesemKararTablosu *>(w)) {
            l.append(QStringLiteral("[tablo]"));
        } else if (auto *b = qobject_cast<BilgiKutusu *>(w)) {
            l.append(b->metin());
        } else if (auto *e = qobject_cast<QLabel *>(w)) {
            l.append(e->text());
        }
    }
    return l;
}

void MesemSinifKarariEkrani::setYalnizYok(bool deger)
{
    durum_.yalnizYokAyarla(deger);
    insa();
}

void MesemSinifKarariEkrani::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    if (durum_.topluGun() && MesemKararDurumu::tabloMu(govdeGenisligi(), durum_.enCokSaat()) != tablo_)
        govdeyiKur();
}

QCoro::Task<> MesemSinifKarariEkrani::kararVer(QString id, QString deger)
{
    if (durum_.bekliyor(id))
        yaziliyorDe();
    return ogrenciyiYaz(id, durum_.kararVer(id, deger), false);
}

void MesemSinifKarariEkrani::yaziliyorDe()
{
    // A student's buttons wait on the write they started: a press on them
    // meanwhile is not kept, and the user is told so.
    ortak::bildir(this, QStringLiteral("Öğrencinin önceki kararı kaydediliyor; bu basış kaydedilmedi."));
}

QCoro::Task<> MesemSinifKarariEkrani::nedenVer(QString id, std::optional<QString> neden)
{
    return ogrenciyiYaz(id, durum_.nedenVer(id, neden), true);
}

QCoro::Task<> MesemSinifKarariEkrani::ogrenciyiYaz(QString id, std::optional<MesemKararDurumu::Geri> geri, bool neden)
{
    if (!geri)
        co_return;
    QPointer<MesemSinifKarariEkrani> ben(this);
    ogrenciDegisti(id);
    // The decision and reason this page showed of the student when the
    // button was pressed: read right before the write, and a colleague's
    // change since (another code, another reason, none any more) is asked
    // about by name; "Vazgeç" shows the colleague's.
    const Json istenen = MesemKararDurumu::kararOzu(durum_.karar(id), durum_.neden(id));
    // A reason goes only with a decision: one removed since leaves nothing
    // to give it to, as if the student were gone.
    ButunKayit kayit(durum_.ogrenciAdi(id), durum_.yol(), [id, neden](const Json &okunan) {
        const Json oz = MesemKararDurumu::kayitliKararOzu(MesemTopluGun::json(okunan), id);
        return neden && !oz.is_null() && oz.value("karar", Json()).is_null() ? Json() : oz;
    });
    kayit.ozuYuklendi(MesemKararDurumu::kararOzu(geri->karar, geri->neden));
    // The service's copy at the last read, which "Vazgeç" shows.
    auto simdi = std::make_shared<Json>();
    const ortak::GorulenDegisim degisim{
        durum_.ogrenciAdi(id)
            + (neden ? QStringLiteral(": karar başka bir yerden kaldırılmış; neden kaydedilmedi.")
                     : QStringLiteral(" bu günün listesinde artık yok; sayfa yenilendi.")),
        [this, id, neden, istenen, simdi](const Json &, const Json &taze) {
            *simdi = taze;
            // A reason is written to the decision there is.
            const Json karar = taze.value("karar", Json());
            const Json olacak = neden ? Json{{"karar", karar}, {"neden", karar.is_null() ? Json() : istenen["neden"]}}
                                      : istenen;
            return durum_.kararDegisimMetni(id, taze, olacak);
        },
        QStringLiteral("Yine de yaz")};
    // A reason goes with the service's decision: it is read with it.
    const ButunKayit::Yazma yazma = [this, id, neden, simdi](ApiIstemcisi &api) {
        if (neden && !simdi->is_null())
            durum_.kararYaz(id, simdi->value("karar", Json()).is_string()
                                    ? std::optional(QString::fromStdString((*simdi)["karar"].get<std::string>()))
                                    : std::nullopt);
        const Json g = neden ? durum_.nedenGovdesi(id) : durum_.kararGovdesi(id);
        return api.put(kararYolu, g);
    };
    std::optional<ButunKayit::Sonuc> sonuc;
    try {
        sonuc = co_await ortak::gorulenKaydaYaz(this, kayit, degisim, yazma);
    } catch (const std::exception &h) {
        if (ben) {
            if (neden)
                ben->durum_.nedenGeriAl(*geri);
            else
                ben->durum_.kararGeriAl(*geri);
            ortak::bildir(ben, api::hataMetni(h), true);
        }
    }
    if (!ben)
        co_return;
    ben->durum_.yazildi(id);
    if (sonuc && sonuc->tur == ButunKayit::Sonuc::vazgecildi)
        ben->durum_.kaydiAl(id, *simdi);
    ben->ogrenciDegisti(id);
    // Gone from the day, or its decision gone: the page shows the day as it
    // is.
    if (sonuc && sonuc->tur == ButunKayit::Sonuc::yenidenYuklendi) {
        ben->durum_.kaydiAl(id, MesemKararDurumu::kararOzu(std::nullopt, std::nullopt));
        ben->ogrenciDegisti(id);
        ben->yukle();
    }
}

void MesemSinifKarariEkrani::nedenMenusu(const QString &id, const QPoint &yer)
{
    if (durum_.bekliyor(id))
        yaziliyorDe();
    if (!durum_.karar(id) || durum_.bekliyor(id))
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("neden_menusu"));
    // Opened from a row of the table: the student it asks about is named.
    QAction *kimin = menu.addAction(durum_.ogrenciAdi(id));
    kimin->setEnabled(false);
    menu.addSeparator();
    const std::optional<QString> simdiki = durum_.neden(id);
    QList<std::pair<QString, std::optional<QString>>> secenekler;
    for (const mesem_modeli::KararTuru &t : mesem_modeli::nedenTurleri())
        secenekler.append({t.etiket, t.deger});
    secenekler.append({QStringLiteral("Nedensiz (özürsüz)"), std::nullopt});
    for (const auto &[etiket, deger] : secenekler) {
        QAction *a = menu.addAction(etiket);
        a->setCheckable(true);
        a->setChecked(simdiki == deger);
        const std::optional<QString> d = deger;
        connect(a, &QAction::triggered, this, [this, id, d] { nedenVer(id, d); });
    }
    menu.exec(yer);
}

void MesemSinifKarariEkrani::tercihYaz(const QString &tercih)
{
    tercih::metinYaz(tercih::mesemOneriTercihi, tercih);
    durum_.tercihAyarla(tercih);
    for (QAction *a : tercihler_->actions())
        a->setChecked(a->data().toString() == tercih);
}

QCoro::Task<> MesemSinifKarariEkrani::onerileriSun()
{
    const QList<QPair<QString, QString>> oneriler = durum_.oneriler();
    if (oneriler.isEmpty() || durum_.tercih() == QLatin1String("kapali"))
        co_return;
    if (durum_.tercih() == QLatin1String("uygula"))
        co_await oneriUygula(oneriler, false);
    else
        co_await oneriSor(oneriler);
}

QCoro::Task<> MesemSinifKarariEkrani::oneriSor(QList<QPair<QString, QString>> oneriler)
{
    QPointer<MesemSinifKarariEkrani> ben(this);
    enum Sonuc { yok = 0, uygulansin = 1, benSecerim = 2 };
    PencereIskeleti p(this, QStringLiteral("oneri_penceresi"), QStringLiteral("Karar önerisi"), false, 480);
    p.yazi(MesemKararDurumu::oneriSorusu(oneriler), QStringLiteral("soru"), 600);
    p.yazi(QStringLiteral("Öneri, öğrencinin \"yok\" yazıldığı derslere göredir: bütün derslerinde yoksa T, yalnız "
                          "öğleden önceki derslerde yoksa SY, yalnız öğleden sonrakilerde yoksa ÖY. Var olan kararlar "
                          "değişmez."),
           QStringLiteral("aciklama"), 400, true);
    auto *birDaha = new QCheckBox(QStringLiteral("Bir daha sorma"), p.ic());
    birDaha->setObjectName(QStringLiteral("bir_daha_sorma"));
    p.govde->addWidget(birDaha);
    p.yazi(QStringLiteral("Seçiminiz bu cihazda hatırlanır; sağ üstteki menüden değiştirilir."), QStringLiteral("not"), 400,
           true);
    // Only the answer the question leads to is the primary one. The question
    // comes by itself, after the load, while the user may be typing: the
    // keyboard starts on the choice that writes nothing, so a stray Return
    // or Space writes no decision; a key on "Uygula" once the user tabbed to
    // it applies.
    QPushButton *benSec = p.dugme(QStringLiteral("ben_secerim"), QStringLiteral("Ben seçerim"), benSecerim);
    ortak::rolVer(benSec, DugmeRolu::metin);
    p.dugme(QStringLiteral("uygula"), QStringLiteral("Uygula"), uygulansin)->setAutoDefault(true);
    benSec->setAutoDefault(true);
    benSec->setDefault(true);
    benSec->setFocus(Qt::OtherFocusReason);
    auto isaretli = std::make_shared<bool>(false);
    QObject::connect(p.pencere, &QDialog::finished, p.pencere, [isaretli, birDaha] { *isaretli = birDaha->isChecked(); });
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (!ben || (sonuc != uygulansin && sonuc != benSecerim))
        co_return;
    if (*isaretli)
        ben->tercihYaz(sonuc == uygulansin ? QStringLiteral("uygula") : QStringLiteral("kapali"));
    if (sonuc == uygulansin)
        co_await ben->oneriUygula(oneriler, true);
}

QCoro::Task<> MesemSinifKarariEkrani::oneriUygula(QList<QPair<QString, QString>> sunulan, bool soruldu)
{
    QPointer<MesemSinifKarariEkrani> ben(this);
    // The suggestions were made from the day as loaded, maybe while the
    // question stood open: a colleague may have decided some of these
    // students since, or changed the attendance they come from. The day is
    // read again and the suggestions made afresh from it; what the user
    // agreed to and still stands is written, what changed is asked again.
    MesemKararDurumu::Ayrim ayrim;
    try {
        const QString yol = durum_.yol();
        MesemTopluGun taze = co_await kararGunuOku(yol);
        if (!ben)
            co_return;
        const QList<QPair<QString, QString>> guncel = ben->durum_.guncelOneriler(taze);
        ayrim = soruldu ? MesemKararDurumu::ayir(sunulan, guncel) : MesemKararDurumu::Ayrim{guncel, {}};
        // The colleague's decisions show, unless a write of this page is
        // still under way (its change is not in that copy yet).
        if (!ben->durum_.bekleyenVar())
            ben->uygula(std::move(taze), ben->durum_.tercih());
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        co_return;
    }
    int yazilan = 0;
    for (const QList<QPair<QString, QString>> &parti : MesemKararDurumu::partiler(ayrim.yazilacak)) {
        const Json govde = durum_.partiGovdesi(parti);
        try {
            Oturum &oturum = OturumKapsami::oku();
            auto cagri = [govde](ApiIstemcisi &api) { return api.put(kararYolu, govde); };
            co_await oturum.istek(cagri);
        } catch (const std::exception &h) {
            if (ben)
                ortak::bildir(ben, api::hataMetni(h), true);
            co_return;
        }
        if (!ben)
            co_return;
        ben->durum_.partiYazildi(parti);
        yazilan += int(parti.size());
        ben->govdeyiKur();
    }
    if (!ben)
        co_return;
    ortak::bildir(ben, QString::number(yazilan) + QStringLiteral(" öğrencinin kararı öneriye göre yazıldı."));
    if (!ayrim.degisen.isEmpty())
        co_await ben->oneriSor(ayrim.degisen);
}

QCoro::Task<> MesemSinifKarariEkrani::dersiAc(int grup, MesemGunDersi ders)
{
    if (!durum_.topluGun() || grup < 0 || grup >= durum_.topluGun()->gruplar.size())
        co_return;
    QPointer<MesemSinifKarariEkrani> ben(this);
    const MesemSinif &s = durum_.topluGun()->gruplar[grup].sinif;
    const QList<MesemSinif> siniflar{MesemSinif{s.birim, s.sinif, ders.dal}};
    const bool kaydedildi = co_await MesemYoklamaEkrani::acVeBekle(this, durum_.tarih(), ders.saat, siniflar);
    if (kaydedildi && ben)
        ben->yukle();
}

QCoro::Task<> MesemSinifKarariEkrani::saatiAc(int grup, int saat)
{
    if (!durum_.topluGun() || grup < 0 || grup >= durum_.topluGun()->gruplar.size())
        co_return;
    QPointer<MesemSinifKarariEkrani> ben(this);
    const QList<MesemGunDersi> dersler = durum_.topluGun()->gruplar[grup].saatinDersleri(saat);
    if (dersler.isEmpty())
        co_return;
    if (dersler.size() == 1) {
        co_await dersiAc(grup, dersler.front());
        co_return;
    }
    PencereIskeleti p(this, QStringLiteral("dal_secimi"), QString::number(saat) + QStringLiteral(". ders: hangi dalın yoklaması?"),
                      true, 420);
    // Opened from a row of the table: the class it asks about is named.
    p.yazi(durum_.topluGun()->gruplar[grup].sinif.ad(), QStringLiteral("sinif"), 600);
    for (int i = 0; i < dersler.size(); ++i) {
        const MesemGunDersi &d = dersler[i];
        QStringList alt;
        if (!d.ders.isEmpty())
            alt.append(d.ders);
        if (d.ogretmen)
            alt.append(*d.ogretmen);
        alt.append(d.kayit ? QStringLiteral("%1 yok").arg(d.kayit->yok) : QStringLiteral("yoklama alınmadı"));
        auto *b = new QPushButton((d.dal.isEmpty() ? QStringLiteral("Bütün sınıf") : d.dal) + QLatin1Char('\n')
                                      + alt.join(QStringLiteral(" · ")),
                                  p.ic());
        b->setObjectName(QStringLiteral("ders_%1").arg(i));
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; }"));
        ortak::rolVer(b, DugmeRolu::cerceveli, ortak::TemaRengi::yazi);
        b->setIcon(ortak::ikonResmi(d.kayit ? Ikon::onay : Ikon::saat, 18,
                                    renk(d.kayit ? mesem_renk::yesil : mesem_renk::kehribar)));
        QDialog *pencere = p.pencere;
        connect(b, &QPushButton::clicked, pencere, [pencere, i] { pencere->done(100 + i); });
        p.govde->addWidget(b);
    }
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (!ben || sonuc < 100 || sonuc - 100 >= dersler.size())
        co_return;
    co_await ben->dersiAc(grup, dersler[sonuc - 100]);
}

void MesemSinifKarariEkrani::kapat()
{
    mesem_ortak::sayfayiKapat(this);
}
