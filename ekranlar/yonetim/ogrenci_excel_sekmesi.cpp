/*
 * Builds the page for adding, listing, importing and exporting students and for moving classes up
 * a year, with a card for each open list and its student count. kur builds the whole content anew
 * whenever the session reports a change, while sayilar_ outlives the rebuild, so known counts
 * return at once. Buttons that change data go through akis, which lets one flow run at a time, and
 * buttons that open a page go through sayfaAc. Both lead to sayilariYukle, which refills just the
 * count rows and not the cards.
 */
#include "ekranlar/yonetim/ogrenci_excel_sekmesi.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "bilesenler/bolum_ikonlari.h"
#include "ekranlar/yonetim/yonetim_baglantilari.h"
#include "ekranlar/yonetim/yonetim_ekrani.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using tema_renk::kehribar;

// What sets one list's card apart from another: the colour is used for the border, the picture,
// the upload button and the count chip.
struct ListeGorunusu
{
    QColor renk;
    BolumIkonu ikon;
    QString aciklama;
};

// A key that matches none of the three gets the look of the list of all students, which is how
// kilik_kiyafet is served.
ListeGorunusu gorunus(const QString &anahtar)
{
    if (anahtar == QLatin1String("yemekhane"))
        return {QColor::fromRgba(0xFF2F8F5B), BolumIkonu::catalBicak,
                QStringLiteral("Yemekhane hizmetinden yararlanan öğrenciler.")};
    if (anahtar == QLatin1String("tasimali"))
        return {QColor::fromRgba(0xFFC9851A), BolumIkonu::otobus,
                QStringLiteral("Taşımalı eğitimle gelen öğrenciler; köy / mahalle sütunuyla.")};
    if (anahtar == QLatin1String("pansiyon"))
        return {QColor::fromRgba(0xFF1F7A7A), BolumIkonu::yatak,
                QStringLiteral("Pansiyonda kalan öğrenciler; isteğe bağlı oda sütunuyla.")};
    return {QColor::fromRgba(0xFF8A4F9C), BolumIkonu::aski,
            QStringLiteral("Okulun bütün öğrencileri (e-Okul listesi). Kılık kıyafet kontrolü bu listeden yapılır; "
                           "öteki listelerdeki ad ve sınıf da bununla denetlenir.")};
}

// A list's picture on a tile tinted with its colour.
class ListeKaresi : public QWidget
{
public:
    ListeKaresi(BolumIkonu ikon, const QColor &renk, QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , ikon_(ikon)
        , renk_(renk)
    {
        setFixedSize(44, 44);
    }

protected:
    // The theme is asked at each painting, so a repaint after a theme change gets the right tint.
    // The picture is 22 wide in a tile of 44, which leaves 11 on each side.
    void paintEvent(QPaintEvent *) override
    {
        const bool koyu = AppColors::dark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::saydam(renk_, koyu ? 0.18 : 0.11));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        ortak::ikonCiz(p, ikon_, QRectF(11, 11, 22, 22), AppColors::onTint(koyu, renk_));
    }

private:
    BolumIkonu ikon_;
    QColor renk_;
};

// Empty both without a profile and for a school without units. kur then leaves out the notice
// about units.
QStringList birimler()
{
    const auto &profil = OturumKapsami::oku().profil();
    return profil ? profil->okul.birimler : QStringList();
}

} // namespace

OgrenciExcelSekmesi::OgrenciExcelSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    // kaydirmaSutunu also fills in sutun_, so it has to run before the stretch is added and before
    // kur. The stretch stays below the content, which kur inserts at index 0.
    dis->addWidget(parca::kaydirmaSutunu(760, QMargins(24, 16, 24, 24), sutun_));
    sutun_->addStretch();

    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return sayilariYukle(); });
    // The open lists and the units come from the session, so a change there needs the content
    // built again, not just the counts.
    OturumKapsami::of(this, [this] { kur(); });
    kur();
    // Once the tab has been drawn the first time.
    QTimer::singleShot(0, this, [this] { sayilariYukle(); });
}

// May run any number of times: it takes the old content out, builds the new one in its place and
// at the end fills the count rows from the counts already held.
void OgrenciExcelSekmesi::kur()
{
    if (icerik_) {
        sutun_->removeWidget(icerik_);
        // Deleted from the event loop and not here, so a button of the old content whose click is
        // still being handled stays alive until then.
        icerik_->deleteLater();
    }
    // These point to rows inside the old content. They are cleared before listeKarti adds the new
    // ones, or sayiSatirlariniKur would write into widgets about to be deleted.
    sayiSatirlari_.clear();
    basliklar_.clear();
    icerik_ = new QWidget;
    auto *d = new QVBoxLayout(icerik_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    sutun_->insertWidget(0, icerik_);

    d->addWidget(parca::yazi(QStringLiteral("Öğrenci yönetimi ve Excel"), 20, 800, icerik_));
    d->addWidget(parca::ipucu(QStringLiteral("Öğrenciyi tek tek ekleyebilir, kayıtlı öğrenciyi düzenleyip silebilir ya "
                                             "da Excel listeleriyle toplu yükleyip indirebilirsiniz."),
                              13, icerik_));
    auto *yeni = new AnaButon(QStringLiteral("YENİ ÖĞRENCİ EKLE"), Ikon::kisiEkle, icerik_);
    yeni->setObjectName(QStringLiteral("yeniOgrenci"));
    // The flow tells by its result whether something was changed; the message is shown and the
    // counts are loaded only then.
    connect(yeni, &AnaButon::clicked, this, [this] {
        akis([](QWidget *b) { return yonetim_baglantilari::yeniOgrenciFormu(b); }, QStringLiteral("Öğrenci kaydedildi."));
    });
    d->addWidget(yeni);
    auto *liste = new SoftButton(QStringLiteral("Öğrenci listesi: bilgi düzenle / sil"), Ikon::grup, [this] {
        sayfaAc(yonetim_baglantilari::ogrencilerEkrani(QStringLiteral("tumu")));
    });
    liste->setObjectName(QStringLiteral("ogrenciListesi"));
    d->addWidget(liste);

    d->addWidget(ortak::ayrac(icerik_));
    d->addWidget(parca::yazi(QStringLiteral("Excel ile yükleme ve indirme"), 17, 800, icerik_));
    // The same keys decide which columns the format help explains and which cards are built below,
    // so the two agree.
    const QStringList acik = yonetim_ekrani::acikListeler(OturumKapsami::oku());
    auto *bicim = new Kart(icerik_, 16, 14);
    bicim->duzen()->addWidget(yonetim_baglantilari::excelBicimAciklamasi(acik.contains(QStringLiteral("tasimali")),
                                                                        acik.contains(QStringLiteral("pansiyon"))));
    d->addWidget(bicim);
    if (const QStringList b = birimler(); !b.isEmpty()) {
        auto *kutu = new BilgiKutusu(QStringLiteral("Okulunuzda birden çok birim var (") + b.join(QStringLiteral(", "))
                                         + QStringLiteral("). Yüklerken hangi birimin listesi olduğu sorulur; aynı "
                                                          "numara farklı birimlerde farklı öğrenciye ait olabilir."),
                                     kehribar, Ikon::bilgi, icerik_);
        kutu->setObjectName(QStringLiteral("birimUyarisi"));
        d->addWidget(kutu);
    }
    // The number in a card's title is its place among the open lists, starting at 1, so a closed
    // list leaves no gap.
    for (int i = 0; i < acik.size(); ++i)
        d->addWidget(listeKarti(acik[i], i + 1));
    // No key is given here, where a card's download button gives the key of its own list.
    auto *hepsi = new SoftButton(QStringLiteral("Bütün öğrencileri Excel olarak indir"), Ikon::indir, [this] {
        yonetim_baglantilari::ogrenciListesiniIndir(this, std::nullopt);
    });
    hepsi->setObjectName(QStringLiteral("hepsiniIndir"));
    d->addWidget(hepsi);

    d->addWidget(ortak::ayrac(icerik_));
    d->addWidget(parca::yazi(QStringLiteral("Yeni öğretim yılı"), 17, 800, icerik_));
    d->addWidget(parca::ipucu(QStringLiteral("Bütün öğrenciler bir üst sınıfa geçer (9-A → 10-A); 12. sınıflar mezun "
                                             "olur, listelerden çıkar ama silinmez. Önce ne olacağı gösterilir, "
                                             "onaylamadan bir şey değişmez."),
                              13, icerik_));
    auto *atlat = ortak::dugme(QStringLiteral("Sınıf atlat"), DugmeRolu::cerceveli, Ikon::ileri);
    atlat->setObjectName(QStringLiteral("sinifAtlat"));
    // Passes no message, so akis shows none of its own when the flow ends and just loads the
    // counts again if something changed.
    connect(atlat, &QPushButton::clicked, this, [this] {
        akis([](QWidget *b) { return yonetim_baglantilari::sinifAtlatAkisi(b); }, std::nullopt);
    });
    d->addWidget(atlat, 0, Qt::AlignLeft);
    auto *geriAl = ortak::dugme(QStringLiteral("Bugünkü sınıf atlatmayı geri al"), DugmeRolu::metin, Ikon::yenile);
    geriAl->setObjectName(QStringLiteral("geriAl"));
    connect(geriAl, &QPushButton::clicked, this, [this] {
        akis([](QWidget *b) { return yonetim_baglantilari::sinifAtlatmayiGeriAlAkisi(b); }, std::nullopt);
    });
    d->addWidget(geriAl, 0, Qt::AlignLeft);
    auto *mezunlar = ortak::dugme(QStringLiteral("Mezunlar"), DugmeRolu::metin, Ikon::okul);
    mezunlar->setObjectName(QStringLiteral("mezunlar"));
    connect(mezunlar, &QPushButton::clicked, this,
            [this] { sayfaAc(yonetim_baglantilari::ogrencilerEkrani(QStringLiteral("mezun"))); });
    d->addWidget(mezunlar, 0, Qt::AlignLeft);
    // Has to come after the cards, which register the rows it fills.
    sayiSatirlariniKur();
}

// Besides building the card it adds to basliklar_ and sayiSatirlari_, so it belongs inside kur,
// which clears both first. The buttons carry the same object names on every card; the card's own
// name, with the key in it, tells them apart.
QWidget *OgrenciExcelSekmesi::listeKarti(const QString &anahtar, int sira)
{
    const ListeGorunusu g = gorunus(anahtar);
    auto *kart = new Kart(icerik_, 18, 18);
    kart->setObjectName(QStringLiteral("liste_") + anahtar);
    kart->setKenarRengi(AppColors::saydam(g.renk, 0.45));
    kart->duzen()->setSpacing(10);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(12);
    ust->addWidget(new ListeKaresi(g.ikon, g.renk, kart));
    // In second place yemekhane gets "2. ", its label and " öğrenci listesi", while kilik_kiyafet
    // has a fixed title of its own.
    const QString baslik = QString::number(sira)
        + (anahtar == QLatin1String("kilik_kiyafet")
               ? QStringLiteral(". Genel Öğrenci Listesi (Kıyafet Kontrol)")
               : QString(QStringLiteral(". ") + yonetim_ekrani::listeEtiketi(anahtar) + QStringLiteral(" öğrenci listesi")));
    basliklar_ << baslik;
    ust->addWidget(parca::yazi(baslik, 16, 700, kart), 1);
    kart->duzen()->addLayout(ust);
    auto *sayi = new QWidget(kart);
    sayi->setObjectName(QStringLiteral("sayi"));
    // The row is empty until the counts arrive; the minimum height holds its place, so the card
    // does not start out flat and then grow.
    sayi->setMinimumHeight(24);
    auto *sd = new QHBoxLayout(sayi);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(10);
    sayiSatirlari_.insert(anahtar, sayi);
    kart->duzen()->addWidget(sayi);
    kart->duzen()->addWidget(parca::ipucu(g.aciklama, 12.5, kart));
    auto *dugmeler = new AkisDuzeni(nullptr, 8, 6);
    auto *yukle = ortak::dugme(yonetim_ekrani::listeEtiketi(anahtar) + QStringLiteral(" Excel'i yükle"), DugmeRolu::cerceveli,
                               Ikon::yukle, g.renk);
    yukle->setObjectName(QStringLiteral("yukle"));
    // The key is copied into the handler, as the parameter refers to a string in a list that is
    // gone once kur returns. The inner function copies it again because the flow may outlast the
    // click.
    connect(yukle, &QPushButton::clicked, this, [this, anahtar] {
        akis([anahtar](QWidget *b) { return yonetim_baglantilari::excelleYukle(b, anahtar); }, std::nullopt);
    });
    dugmeler->addWidget(yukle);
    auto *indir = ortak::dugme(QStringLiteral("Listeyi Excel olarak indir"), DugmeRolu::metin, Ikon::indir);
    indir->setObjectName(QStringLiteral("indir"));
    connect(indir, &QPushButton::clicked, this,
            [this, anahtar] { yonetim_baglantilari::ogrenciListesiniIndir(this, anahtar); });
    dugmeler->addWidget(indir);
    kart->duzen()->addLayout(dugmeler);
    return kart;
}

// Called after a rebuild and after each successful load, so every row is emptied before it is
// filled.
void OgrenciExcelSekmesi::sayiSatirlariniKur()
{
    const QStringList b = birimler();
    for (auto it = sayiSatirlari_.cbegin(); it != sayiSatirlari_.cend(); ++it) {
        QLayout *d = it.value()->layout();
        ortak::duzeniBosalt(d);
        // Nothing before the first load has answered.
        if (!sayilar_)
            continue;
        const ListeGorunusu g = gorunus(it.key());
        // The units are passed along for the breakdown, which gets a label only when its text is
        // not empty.
        const ogrenci_sayilari::SayiSatiri satir = ogrenci_sayilari::satir(*sayilar_, it.key(), b);
        // A total of zero is a known result and gets its own words in a warning colour. It differs
        // from counts not loaded yet, where the row stays empty.
        auto *cip = satir.toplam == 0
            ? new SoftChip(QStringLiteral("Liste boş"), kehribar, std::nullopt, 12.5)
            : new SoftChip(QString::number(satir.toplam) + QStringLiteral(" öğrenci"), g.renk, std::nullopt, 12.5);
        cip->setObjectName(QStringLiteral("cip"));
        // sayiCipi reads the count back from the accessible name, so it has to carry the same text
        // as the chip.
        cip->setAccessibleName(satir.toplam == 0 ? QStringLiteral("Liste boş")
                                                 : QString::number(satir.toplam) + QStringLiteral(" öğrenci"));
        d->addWidget(cip);
        if (!satir.dokum.isEmpty()) {
            QLabel *dokum = ortak::etiket(satir.dokum, AppTheme::yazi(12.5, 600), ortak::TemaRengi::ikincilYazi, nullptr);
            dokum->setObjectName(QStringLiteral("dokum"));
            d->addWidget(dokum);
        }
        // listeKarti gives each row a QHBoxLayout, so the cast holds. The stretch keeps the chip
        // and the breakdown at the left.
        static_cast<QHBoxLayout *>(d)->addStretch();
    }
}

// Gives an empty string for a key without a card and also before the first counts have arrived.
QString OgrenciExcelSekmesi::sayiCipi(const QString &liste) const
{
    QWidget *satir = sayiSatirlari_.value(liste);
    auto *cip = satir ? satir->findChild<SoftChip *>(QStringLiteral("cip")) : nullptr;
    return cip ? cip->accessibleName() : QString();
}

// Also empty when the list has a count but no breakdown.
QString OgrenciExcelSekmesi::birimDokumu(const QString &liste) const
{
    QWidget *satir = sayiSatirlari_.value(liste);
    auto *dokum = satir ? satir->findChild<QLabel *>(QStringLiteral("dokum")) : nullptr;
    return dokum ? dokum->text() : QString();
}

QStringList OgrenciExcelSekmesi::kartBasliklari() const
{
    return basliklar_;
}

// Failures end here, so akis and sayfaAc can await it without handling errors of their own.
QCoro::Task<> OgrenciExcelSekmesi::sayilariYukle()
{
    QPointer<OgrenciExcelSekmesi> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    try {
        const auto cevap =
            co_await oturum.istek([](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/ogrenciler")); });
        // The whole answer is counted before anything is stored. If the counting throws, the
        // earlier counts stay complete on screen.
        const ogrenci_sayilari::Sayilar sayilar = ogrenci_sayilari::say(cevap);
        if (!ben)
            co_return;
        ben->sayilar_ = sayilar;
        ben->sayiSatirlariniKur();
    } catch (...) {
        // The counts stay as they were; the next trigger tries again.
    }
}

// calistir is taken by value, so it lives in the coroutine's frame as long as the flow runs, even
// when the content with the clicked button is rebuilt meanwhile.
QCoro::Task<> OgrenciExcelSekmesi::akis(std::function<QCoro::Task<bool>(QWidget *)> calistir,
                                        std::optional<QString> bildirim)
{
    QPointer<OgrenciExcelSekmesi> ben(this);
    // Ignores a click while a flow runs or just after one has ended, so the second half of a
    // double click does not start it again. With an interval of 400 ms, a click 150 ms after the
    // end is dropped and one after 400 ms counts. The timer is invalid until a first flow has
    // ended.
    if (akisSuruyor_ || (akisBitti_.isValid() && akisBitti_.elapsed() < QApplication::doubleClickInterval()))
        co_return;
    akisSuruyor_ = true;
    // Runs however the coroutine ends, also by an exception, and so the buttons cannot stay
    // blocked. It stands after the check above, as a refused click must not clear the flag of the
    // running flow. Since it runs at the very end, the flag also covers the loading of the counts
    // below.
    const auto bitince = qScopeGuard([ben] {
        if (ben) {
            ben->akisSuruyor_ = false;
            ben->akisBitti_.start();
        }
    });
    const bool degisti = co_await calistir(this);
    // A cancelled flow changes nothing, so there is no message and no request. The tab may also
    // have been closed while the flow was open.
    if (!degisti || !ben)
        co_return;
    if (bildirim)
        ortak::bildir(ben, *bildirim);
    co_await ben->sayilariYukle();
}

// Unlike akis it gets no result that tells whether something changed, so it waits for the page and
// then loads the counts if the tab still exists.
QCoro::Task<> OgrenciExcelSekmesi::sayfaAc(QWidget *sayfa)
{
    QPointer<OgrenciExcelSekmesi> ben(this);
    co_await yonetim_ekrani::ac(this, sayfa);
    // Whatever happened on the page, the counts are loaded again.
    if (ben)
        co_await ben->sayilariYukle();
}
