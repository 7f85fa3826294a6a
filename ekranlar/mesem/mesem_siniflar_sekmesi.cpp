/*
 * Builds the tab that lists the MESEM classes and searches their students, and the page opened
 * from a class card. The tab owns the data: getir fills havuz_ and ogrenciler_ together, and insa
 * draws either the search hits or the class cards from them. The page keeps only its class; it
 * reads the lists through a QPointer to the tab, runs its actions through the tab's coroutines and
 * rebuilds when they finish. Class writes go through sinifIslem, which reloads after a successful
 * write before it returns. After a wait a QPointer is tested before members are touched again,
 * since the widget can be destroyed meanwhile.
 */
#include "ekranlar/mesem/mesem_siniflar_sekmesi.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_yukleme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "cekirdek/mesem/mesem_havuzu.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "ekranlar/ogrenciler/ogrenci_akislari.h"
#include "ekranlar/ogrenciler/ogrenci_formu.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using mesem_renk::renk;

namespace {

// Upper limit on the rows built for one search. The count above them still gives the full number:
// with 250 hits the label says 250 and 100 rows follow.
constexpr int enCokSonuc = 100;

} // namespace

namespace mesem_havuz_ekrani {

// The row reacts to taps only when kaydaBagla returned true and an action was passed; if either is
// missing, tapping is switched off. The pencil follows the action alone.
OgrenciSatiri::OgrenciSatiri(const Ogrenci &ogrenci, bool sinifGoster, std::function<void()> dokununca, QWidget *ebeveyn)
    : TiklanirKart(ebeveyn, 14), ogrenci_(ogrenci)
{
    setObjectName(QStringLiteral("ogrenci_") + ogrenci.id);
    if (!ortak::kaydaBagla(this, QStringLiteral("ogrenci"), ogrenci.id))
        setTiklanir(false);
    auto *satir = new QHBoxLayout;
    satir->setSpacing(10);
    QLabel *numara = ortak::etiket(ogrenci.numara, AppTheme::yazi(14, 800), ortak::TemaRengi::yazi, this);
    numara->setFixedWidth(52);
    satir->addWidget(numara);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    QLabel *ad = ortak::etiket(ogrenci.tamAd(), AppTheme::yazi(14, 600), ortak::TemaRengi::yazi, this);
    ad->setObjectName(QStringLiteral("ad"));
    metinler->addWidget(ad);
    // The class (while searching) in the secondary colour, a missing branch alone in amber.
    auto *alt = new QHBoxLayout;
    alt->setSpacing(0);
    // The separator belongs to the class label, so the branch label holds nothing but the branch
    // and can take its own colour. Without the class, sinif_ stays null and the line starts with
    // the branch.
    if (sinifGoster) {
        sinif_ = ortak::etiket(ogrenci.sinifGosterim() + QStringLiteral(" · "), AppTheme::yazi(12.5),
                               ortak::TemaRengi::ikincilYazi, this);
        alt->addWidget(sinif_);
    }
    alt_ = ortak::etiket(ogrenci.dal.isEmpty() ? QStringLiteral("dalı yazılmamış") : ogrenci.dal, AppTheme::yazi(12.5),
                         ortak::TemaRengi::ikincilYazi, this);
    if (ogrenci.dal.isEmpty()) {
        ortak::tonRengiVer(alt_, renk(mesem_renk::kehribar));
    }
    alt_->setObjectName(QStringLiteral("alt"));
    alt->addWidget(alt_);
    alt->addStretch();
    metinler->addLayout(alt);
    satir->addLayout(metinler, 1);
    if (dokununca) {
        auto *kalem = new QLabel(this);
        ortak::ikonVer(kalem, Ikon::kalem, 18, ortak::TemaRengi::ikincilYazi);
        satir->addWidget(kalem);
        // The action is moved into the connection here, so dokununca must not be used after this
        // line; the test above has to come first.
        connect(this, &TiklanirKart::tiklandi, this, [dokununca = std::move(dokununca)] { dokununca(); });
    } else {
        setTiklanir(false);
    }
    duzen()->addLayout(satir);
}

// Joins the two labels back into the line as it is read on screen. The class label already ends
// with its separator, so none is added here.
QString OgrenciSatiri::altSatir() const
{
    return (sinif_ ? sinif_->text() : QString()) + alt_->text();
}

} // namespace mesem_havuz_ekrani

// ---- MesemSiniflarSekmesi

MesemSiniflarSekmesi::MesemSiniflarSekmesi(QWidget *ebeveyn)
    : MesemHavuzSekmesi(QStringLiteral("siniflar_sekmesi"), ebeveyn)
{
    QWidget *sutun = liste()->sutun();
    auto *dugmeSatiri = new QWidget(sutun);
    auto *akis = new AkisDuzeni(dugmeSatiri);
    excel_ = cizelge_ogeleri::dugme(QStringLiteral("Excel'den yükle"), DugmeRolu::cerceveli,
                                    CizelgeIkonu::yukle, dugmeSatiri);
    excel_->setObjectName(QStringLiteral("excel"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited. The coroutine therefore has to guard itself against the tab being destroyed.
    connect(excel_, &QPushButton::clicked, this, [this] { excel(); });
    ogrenciEkle_ = cizelge_ogeleri::dugme(QStringLiteral("Öğrenci ekle"), DugmeRolu::cerceveli, std::nullopt,
                                          dugmeSatiri);
    ortak::ikonVer(ogrenciEkle_, Ikon::kisiEkle);
    ogrenciEkle_->setObjectName(QStringLiteral("ogrenci_ekle"));
    connect(ogrenciEkle_, &QPushButton::clicked, this, [this] { ogrenciEkle(); });
    sinifEkle_ = cizelge_ogeleri::dugme(QStringLiteral("Sınıf ekle"), DugmeRolu::cerceveli, CizelgeIkonu::ekle,
                                        dugmeSatiri);
    sinifEkle_->setObjectName(QStringLiteral("sinif_ekle"));
    connect(sinifEkle_, &QPushButton::clicked, this, [this] { sinifEkle(); });
    for (QPushButton *b : {excel_, ogrenciEkle_, sinifEkle_})
        akis->addWidget(b);
    liste()->duzen()->addWidget(dugmeSatiri);
    aciklama_ = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, sutun);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aciklama_->setWordWrap(true);
    liste()->duzen()->addWidget(aciklama_);
    liste()->duzen()->addWidget(aramaKur(QStringLiteral("Öğrenci ara (numara ya da ad)")));
    // Stays last. insa works on the three buttons, aciklama_ and the search field, and the button
    // pointers have no value until the lines above assign them.
    baslat();
}

// Returns true once both lists are stored, and false when the tab was destroyed during one of the
// two requests. An error thrown by a request passes through to the caller.
QCoro::Task<bool> MesemSiniflarSekmesi::getir(Oturum &oturum)
{
    QPointer<MesemSiniflarSekmesi> ben(this);
    auto havuzCagrisi = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/mesem/siniflar")); };
    const Json havuzCevabi = co_await oturum.istek(havuzCagrisi);
    if (!ben)
        co_return false;
    // Kept in a local until the students have arrived too. If the second request throws, havuz_
    // and ogrenciler_ both keep their former contents instead of pairing a new pool with old
    // students.
    MesemSinifHavuzu havuz = MesemSinifHavuzu::json(havuzCevabi);
    auto ogrenciCagrisi = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/ogrenciler")); };
    const Json ogrenciCevabi = co_await oturum.istek(ogrenciCagrisi);
    if (!ben)
        co_return false;
    // Both members change without a wait between them, so no rebuild can run on a half-updated
    // pair.
    ben->ogrenciler_ = mesem_havuzu::ogrencilerOku(ogrenciCevabi);
    ben->havuz_ = std::move(havuz);
    co_return true;
}

// Replaces the pool alone; ogrenciler_ stays as it was. A write that also changes students needs
// the full load that sinifIslem starts afterwards.
void MesemSiniflarSekmesi::havuzuAl(const Json &cevap)
{
    havuz_ = MesemSinifHavuzu::json(cevap);
}

QList<Ogrenci> MesemSiniflarSekmesi::mesemOgrencileri() const
{
    return havuz_ ? mesem_havuzu::mesemOgrencileri(*havuz_, ogrenciler_) : QList<Ogrenci>();
}

// Null when no pool is loaded or the pool has no record of the class. Look the record up again
// after a wait rather than keeping the pointer, because getir and havuzuAl replace havuz_.
const MesemSinifKaydi *MesemSiniflarSekmesi::kayit(const MesemSinif &sinif) const
{
    return havuz_ ? havuz_->kayit(sinif) : nullptr;
}

// Tests each loaded student with the class's own ogrencisi rule, so it works from ogrenciler_
// alone and gives an empty list before the first load.
QList<Ogrenci> MesemSiniflarSekmesi::ogrencileri(const MesemSinif &sinif) const
{
    QList<Ogrenci> l;
    for (const Ogrenci &o : ogrenciler_) {
        if (sinif.ogrencisi(o))
            l.append(o);
    }
    return l;
}

void MesemSiniflarSekmesi::insa()
{
    // The buttons follow the pool because adding a class and the Excel upload both need its birim
    // value; their coroutines return at once without it.
    for (QPushButton *b : dugmeler())
        b->setEnabled(havuz_.has_value());
    aciklama_->setVisible(havuz_.has_value());
    if (havuz_)
        aciklama_->setText(mesem_havuzu::aciklama(*havuz_));
    // Everything below reads havuz_ without testing it, so this early return has to cover the
    // state in which no pool is loaded.
    if (!icerigiBosalt())
        return;
    QLayout *d = icerik()->layout();
    // A search replaces the class cards altogether. The raw text decides, so even a single space
    // counts as a search.
    if (!aramaAlani()->text().isEmpty()) {
        const OgrenciAramasi arama(mesemOgrencileri());
        // The results are positions in the list held by arama, not in ogrenciler_, which can also
        // hold students outside the MESEM classes. The typed text is first turned into a search
        // key by aramaAnahtari.
        const QList<qsizetype> bulunan = arama.ara(excel_okuma::aramaAnahtari(aramaAlani()->text()));
        sayiEkle(bulunan.isEmpty() ? QStringLiteral("Öğrenci bulunamadı.") : QStringLiteral("%1 öğrenci").arg(bulunan.size()));
        for (qsizetype i = 0; i < bulunan.size() && i < enCokSonuc; ++i) {
            // A copy, because arama ends with this block while the row's action may run much
            // later.
            const Ogrenci o = arama.ogrenciler()[bulunan[i]];
            d->addWidget(new mesem_havuz_ekrani::OgrenciSatiri(o, true, [this, o] { ogrenciDuzenle(o); }, icerik()));
        }
        return;
    }
    if (havuz_->siniflar.isEmpty()) {
        bosEkle(QStringLiteral("MESEM sınıfı yok. Öğrenci listesini Excel'den yükleyin ya da sınıf ekleyin."));
        return;
    }
    sayiEkle(mesem_havuzu::havuzOzeti(*havuz_));
    for (const MesemSinifKaydi &k : havuz_->siniflar) {
        auto *kart = new mesem_havuz_ekrani::HavuzKarti(ortak::cizici(Ikon::grup), renk(mesem_renk::cividi), k.sinif.ad(),
                                                        AppTheme::yazi(15, 800), 4, icerik());
        // The cards share one object name; the "sinif" property is what tells them apart.
        kart->setObjectName(QStringLiteral("sinif_karti"));
        kart->setProperty("sinif", k.sinif.ad());
        ortak::kayitKimligi(kart, k.sinif.ad());
        auto *cipler = new QHBoxLayout;
        cipler->setSpacing(6);
        for (const mesem_havuzu::Cip &c : mesem_havuzu::sinifCipleri(k))
            cipler->addWidget(new SoftChip(c.metin, renk(c.renk), std::nullopt, 11, kart));
        cipler->addStretch();
        kart->metinler()->addLayout(cipler);
        auto *ok = new QLabel(kart);
        // The arrow is given as a function that reads the colour when it runs, not as a finished
        // picture in one fixed colour.
        ortak::temaResmiVer(ok, [ok] { return cizelge_ogeleri::ikonResmi(CizelgeIkonu::sag, 18, AppColors::secondaryText(ok)); });
        kart->satir()->addWidget(ok);
        // Copied out of the loop variable, which refers into havuz_; a later load replaces that
        // list while the click handler still needs its class.
        const MesemSinif sinif = k.sinif;
        connect(kart, &TiklanirKart::tiklandi, this, [this, sinif] { sinifAc(sinif); });
        d->addWidget(kart);
    }
}

// Sends one class change and, when it was accepted, reloads pool and students before returning. A
// caller that awaits it can therefore read the tab's new data straight away.
QCoro::Task<bool> MesemSiniflarSekmesi::sinifIslem(Json govde, QString mesaj)
{
    QPointer<MesemSiniflarSekmesi> ben(this);
    if (!co_await yaz(QStringLiteral("/v1/yonetim/mesem/sinif"), std::move(govde), std::move(mesaj)))
        co_return false;
    if (ben)
        co_await ben->yukle();
    // True even when the tab was destroyed after the write: the result tells whether the change
    // was accepted, not whether the reload took place.
    co_return true;
}

QCoro::Task<> MesemSiniflarSekmesi::sinifEkle()
{
    if (!havuz_)
        co_return;
    QPointer<MesemSiniflarSekmesi> ben(this);
    const std::optional<QString> ad = co_await mesem_havuz_ekrani::adSor(
        this, QStringLiteral("Sınıf ekle"), QStringLiteral("Sınıf adı"), 40, QString(), QStringLiteral("ör. 9-A ELEKTRİK"));
    // An empty result means the dialog was cancelled. The pool is tested again because the wait
    // may have outlasted the state checked at the top, and its birim value is read next.
    if (!ad || !ben || !ben->havuz_)
        co_return;
    const Json govde = mesem_havuzu::sinifEkle(ben->havuz_->birim, *ad);
    co_await ben->sinifIslem(govde, *ad + QStringLiteral(" eklendi. Öğrencisi olmasa da programa ders yazılabilir."));
}

// Serves the tab's button, which passes no class, and the class page, which passes its own. It
// also runs without a loaded pool, in which case birim is empty.
QCoro::Task<> MesemSiniflarSekmesi::ogrenciEkle(QString sinif)
{
    QPointer<MesemSiniflarSekmesi> ben(this);
    const QString birim = havuz_ ? havuz_->birim : QString();
    const OgrenciFormu::Sonuc sonuc =
        co_await ogrenciler_ekrani::ogrenciFormunuAc(this, OturumKapsami::oku(), birim, std::nullopt, sinif);
    // Any result other than Kaydedildi ends here, so a cancelled form causes neither a message nor
    // a reload.
    if (sonuc != OgrenciFormu::Kaydedildi || !ben)
        co_return;
    mesem_havuz_ekrani::mesemHavuzDegisti().artir();
    ortak::bildir(ben, QStringLiteral("Öğrenci kaydedildi."));
    co_await ben->yukle();
}

// The form can end in a save or in a request to delete. The reload is awaited inside, so the class
// page can rebuild from fresh lists as soon as this returns.
QCoro::Task<> MesemSiniflarSekmesi::ogrenciDuzenle(Ogrenci ogrenci)
{
    QPointer<MesemSiniflarSekmesi> ben(this);
    const OgrenciFormu::Sonuc sonuc =
        co_await ogrenciler_ekrani::ogrenciFormunuAc(this, OturumKapsami::oku(), QString(), ogrenci, QString());
    if (!ben)
        co_return;
    if (sonuc == OgrenciFormu::Kaydedildi) {
        mesem_havuz_ekrani::mesemHavuzDegisti().artir();
        ortak::bildir(ben, QStringLiteral("Öğrenci bilgileri güncellendi."));
        co_await ben->yukle();
    } else if (sonuc == OgrenciFormu::Sil) {
        // The form only reports Sil; the deletion itself runs in this second flow. It is another
        // wait, so ben is tested again, and a false result leaves the lists as they are.
        const bool tamam = co_await ogrenciler_ekrani::ogrenciSilAkisi(ben, OturumKapsami::oku(), ogrenci);
        if (tamam && ben)
            co_await ben->yukle();
    }
}

QCoro::Task<> MesemSiniflarSekmesi::excel()
{
    if (!havuz_)
        co_return;
    QPointer<MesemSiniflarSekmesi> ben(this);
    // Copied before the wait, so the upload does not depend on havuz_, which a load may replace
    // meanwhile.
    const QString birim = havuz_->birim;
    const bool tamam = co_await excel_yukleme::excelleYukle(this, OturumKapsami::oku(), QStringLiteral("kilik_kiyafet"), birim);
    if (tamam && ben) {
        mesem_havuz_ekrani::mesemHavuzDegisti().artir();
        co_await ben->yukle();
    }
}

void MesemSiniflarSekmesi::sinifAc(const MesemSinif &sinif)
{
    // The page is created only when a surrounding BolumYigini is found. Otherwise the tap does
    // nothing, and no page without a parent is left behind.
    if (BolumYigini *y = BolumYigini::bul(this))
        y->sayfaAc(new SinifSayfasi(this, sinif));
}

// ---- SinifSayfasi

SinifSayfasi::SinifSayfasi(MesemSiniflarSekmesi *sekme, MesemSinif sinif, QWidget *ebeveyn)
    : QWidget(ebeveyn), sekme_(sekme), sinif_(std::move(sinif))
{
    setObjectName(QStringLiteral("sinif_sayfasi"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    cubuk_ = new MesemSayfaCubugu(sinif_.ad(), [this] { mesem_ortak::sayfayiKapat(this); }, this);
    adlandir_ = new QToolButton(cubuk_);
    adlandir_->setObjectName(QStringLiteral("adlandir"));
    adlandir_->setAutoRaise(true);
    adlandir_->setToolTip(QStringLiteral("Sınıfın adını değiştir"));
    ortak::rolVer(adlandir_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(adlandir_, Ikon::kalem, 20);
    connect(adlandir_, &QToolButton::clicked, this, [this] { adlandir(); });
    cubuk_->eylemler()->addWidget(adlandir_);
    kaldir_ = new QToolButton(cubuk_);
    kaldir_->setObjectName(QStringLiteral("kaldir"));
    kaldir_->setAutoRaise(true);
    kaldir_->setToolTip(QStringLiteral("Sınıfı kaldır"));
    ortak::rolVer(kaldir_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(kaldir_, Ikon::cop, 20);
    connect(kaldir_, &QToolButton::clicked, this, [this] { kaldir(); });
    cubuk_->eylemler()->addWidget(kaldir_);
    d->addWidget(cubuk_);
    liste_ = new MesemListesi(820, this);
    liste_->cekinceYenile([this] { return yenile(); });
    d->addWidget(liste_, 1);
    // Runs last because insa uses the bar, the remove button and the list created above.
    insa();
}

void SinifSayfasi::insa()
{
    cubuk_->setBaslik(sinif_.ad());
    // Cleared before the tab is tested, so a page that has outlived its tab keeps its title but
    // shows no outdated students.
    liste_->bosalt();
    if (!sekme_)
        return;
    const QList<Ogrenci> ogrenciler = mesem_havuzu::sinifOgrencileri(sinif_, sekme_->ogrenciler());
    // May be null when the pool does not hold the class. The mesem_havuzu functions below receive
    // the pointer as it is, together with the student count or list.
    const MesemSinifKaydi *kayit = sekme_->kayit(sinif_);
    // Decided anew on each rebuild, since adding or moving a student can change whether the class
    // may be removed.
    kaldir_->setVisible(mesem_havuzu::kaldirilabilir(kayit, ogrenciler.size()));
    QWidget *sutun = liste_->sutun();
    QVBoxLayout *d = liste_->duzen();
    auto *ust = new QHBoxLayout;
    QLabel *ozet = ortak::etiket(mesem_havuzu::sayfaOzeti(kayit, ogrenciler.size()), AppTheme::yazi(14, 700),
                                 ortak::TemaRengi::yazi, sutun);
    ozet->setObjectName(QStringLiteral("ozet"));
    ust->addWidget(ozet, 1);
    auto *ekle = cizelge_ogeleri::dugme(QStringLiteral("Öğrenci ekle"), DugmeRolu::cerceveli, std::nullopt, sutun);
    ortak::ikonVer(ekle, Ikon::kisiEkle);
    ekle->setObjectName(QStringLiteral("ogrenci_ekle"));
    connect(ekle, &QPushButton::clicked, this, [this] { ogrenciEkle(); });
    ust->addWidget(ekle);
    d->addLayout(ust);
    const QList<mesem_havuzu::Cip> dallar = mesem_havuzu::dalCipleri(kayit, ogrenciler);
    if (!dallar.isEmpty()) {
        auto *cipler = new QWidget(sutun);
        auto *akis = new AkisDuzeni(cipler);
        for (const mesem_havuzu::Cip &c : dallar)
            akis->addWidget(new SoftChip(c.metin, renk(c.renk), std::nullopt, 11, cipler));
        d->addWidget(cipler);
    }
    if (ogrenciler.isEmpty()) {
        auto *b = new BilgiKutusu(mesem_havuzu::bosSinifMetni(kayit), renk(mesem_renk::mavi), Ikon::bilgi, sutun);
        b->setObjectName(QStringLiteral("bos"));
        d->addWidget(b);
    }
    for (const Ogrenci &o : ogrenciler) {
        // The class is left out of the row because the page title already names it. The action
        // holds its own copy of the student, as the list here is local.
        d->addWidget(new mesem_havuz_ekrani::OgrenciSatiri(o, false, [this, o] { ogrenciDuzenle(o); }, sutun));
    }
    QLabel *ipucu = ortak::etiket(QStringLiteral("Öğrenciye dokunup adını, sınıfını ve dalını düzenleyin. Başka sınıfa "
                                                 "taşımak için sınıfını değiştirin."),
                                  AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, sutun);
    ipucu->setWordWrap(true);
    d->addWidget(ipucu);
    d->addStretch();
}

QStringList SinifSayfasi::metinler() const
{
    return mesem_ortak::metinler(liste_->duzen());
}

// The page has no data to reload itself: it awaits the tab's load and then redraws from the tab.
QCoro::Task<> SinifSayfasi::yenile()
{
    QPointer<SinifSayfasi> ben(this);
    if (!sekme_)
        co_return;
    co_await sekme_->yukle();
    if (ben)
        ben->insa();
}

QCoro::Task<> SinifSayfasi::ogrenciDuzenle(Ogrenci ogrenci)
{
    QPointer<SinifSayfasi> ben(this);
    if (!sekme_)
        co_return;
    co_await sekme_->ogrenciDuzenle(ogrenci);
    // Rebuilds whatever the outcome was. After a cancelled form this simply draws the same
    // students again; after a move to another class the student drops out of the list.
    if (ben)
        ben->insa();
}

QCoro::Task<> SinifSayfasi::ogrenciEkle()
{
    QPointer<SinifSayfasi> ben(this);
    if (!sekme_)
        co_return;
    // Hands over the name held in sinif_, so the form is opened for this class instead of with an
    // empty one.
    co_await sekme_->ogrenciEkle(sinif_.sinif);
    if (ben)
        ben->insa();
}

QCoro::Task<> SinifSayfasi::kaldir()
{
    QPointer<SinifSayfasi> ben(this);
    if (!sekme_)
        co_return;
    const MesemSinif sinif = sinif_;
    co_await sekme_->sinifIslem(mesem_havuzu::sinifSil(sinif), sinif.ad() + QStringLiteral(" kaldırıldı."));
    if (!ben)
        co_return;
    // The reloaded pool decides, not the result of sinifIslem. If the class is no longer listed
    // the page has nothing to show and closes; if it is still there the page stays and is rebuilt.
    if (!ben->sekme_ || !ben->sekme_->kayit(ben->sinif_)) {
        mesem_ortak::sayfayiKapat(ben);
        co_return;
    }
    ben->insa();
}

// Renaming takes two questions and one write: the new name, a confirmation, then the request. The
// page and the tab are tested after each of these waits.
QCoro::Task<> SinifSayfasi::adlandir()
{
    QPointer<SinifSayfasi> ben(this);
    if (!sekme_)
        co_return;
    const std::optional<QString> yeni = co_await mesem_havuz_ekrani::adSor(this, QStringLiteral("Sınıfın adını değiştir"),
                                                                            QStringLiteral("Sınıf adı"), 40, sinif_.sinif);
    if (!yeni || !ben || !ben->sekme_)
        co_return;
    // Counted after the name was entered, so the confirmation speaks of the students loaded at
    // that moment.
    const qsizetype sayi = ben->sekme_->ogrencileri(ben->sinif_).size();
    const bool evet = co_await ortak::sor(ben, QStringLiteral("Sınıfın adı değişsin mi?"),
                                          mesem_havuzu::adlandirmaSorusu(ben->sinif_.sinif, *yeni, sayi),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Değiştir"));
    if (!evet || !ben || !ben->sekme_)
        co_return;
    // The old class is kept because the write needs it and, after the wait, so does the
    // calculation of the expected new one.
    const MesemSinif eski = ben->sinif_;
    const bool tamam = co_await ben->sekme_->sinifIslem(mesem_havuzu::sinifAdlandir(eski, *yeni),
                                                        QStringLiteral("Sınıfın adı değişti."));
    if (!ben || !tamam || !ben->sekme_)
        co_return;
    // The server stores the canonical form; follow it when the pool has it.
    const MesemSinif beklenen = mesem_havuzu::beklenenSinif(eski, *yeni);
    // sinifIslem has already reloaded, so this looks in the new pool. sinif_ must change before
    // insa, which uses it for the title, the record and the students.
    if (ben->sekme_->kayit(beklenen))
        ben->sinif_ = beklenen;
    ben->insa();
}
