/*
 * Builds the school settings page and carries its writes to the service. The sections are laid out
 * once in the constructor; guncelle then refreshes the logo and adds or removes what depends on
 * the school's modules, leaving typed text alone. Principal and unit saves snapshot the screen
 * with basilan and go through kaydet, logo writes go through islem, and both end in calistir,
 * which holds the shared busy flag. A save pressed while that flag is up waits in bekleyenler_ and
 * starts on a later turn of the event loop. After a written save the sent content becomes the new
 * baseline, and the session's profile is loaded again. Coroutines hold the page by QPointer, since
 * it can be destroyed while they wait.
 */
#include "ekranlar/yonetim/okul_ayarlari_ekrani.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ders_programi.h"
#include "bilesenler/dosya_secimi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/tatiller_duzenleyici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/yonetim/hesaplar.h"
#include "cekirdek/yonetim/yonetim_verileri.h"
#include "ekranlar/yonetim/yonetim_baglantilari.h"
#include "theme/app_theme.h"

#include <QScopeGuard>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::kirmizi;
// Side of the logo square in pixels. The picture is scaled to fit inside it with its proportions
// kept, so a 600 x 300 logo is drawn 84 x 42.
constexpr int logoBoyu = 84;

// Null while the session has no profile. The pointer leads into the profile object itself and is
// no copy, so read it at once and do not keep it across a co_await, where a profile refresh can
// happen.
const OkulBilgisi *okul()
{
    const auto &profil = OturumKapsami::oku().profil();
    return profil ? &profil->okul : nullptr;
}

// Without a profile a module counts as closed, so the sections that depend on it stay away until
// the profile is there.
bool modulAcik(const QString &modul)
{
    const OkulBilgisi *o = okul();
    return o && o->modulAcik(modul);
}

// A field under its label, put in `duzen`: the label stays in view once the
// field is filled.
QLineEdit *alan(const QString &etiket, const QString &metin, QBoxLayout *duzen, QWidget *ebeveyn)
{
    // Label and field form one column, added with stretch 1: in a horizontal row the field takes
    // the width that the button beside it leaves.
    auto *sutun = new QVBoxLayout;
    sutun->setSpacing(4);
    sutun->addWidget(ortak::etiket(etiket, AppTheme::yazi(12, 600), ortak::TemaRengi::ikincilYazi, ebeveyn));
    auto *a = new QLineEdit(metin, ebeveyn);
    a->setAccessibleName(etiket);
    sutun->addWidget(a);
    duzen->addLayout(sutun, 1);
    return a;
}

} // namespace

// --- IdareciSecimPenceresi

IdareciSecimPenceresi::IdareciSecimPenceresi(QWidget *ebeveyn, const QStringList &adlar)
    : QDialog(ebeveyn)
{
    // The dialog closes itself as accepted when a name is clicked. Closed in another way it leaves
    // secilen_ empty, which idareciSec takes as no choice.
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("idareciSec"), QStringLiteral("Müdür yardımcısı"), 360);
    if (adlar.isEmpty()) {
        QLabel *yok = parca::ipucu(QStringLiteral("Yönetici hesabı yok; adı elle yazın."), 13.5, this);
        yok->setObjectName(QStringLiteral("yok"));
        d->addWidget(yok);
    }
    for (const QString &ad : adlar) {
        auto *b = ortak::dugme(ad, DugmeRolu::metin, Ikon::kisi, std::nullopt, this);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; }"));
        // The name is captured by copy because the loop's reference does not outlive the
        // constructor. It is stored before accept(), so whoever waits for the dialog finds it
        // there once the result arrives.
        connect(b, &QPushButton::clicked, this, [this, ad] {
            secilen_ = ad;
            accept();
        });
        d->addWidget(b);
        secenekler_.append(b);
    }
}

// --- OkulAyarlariSekmesi

OkulAyarlariSekmesi::OkulAyarlariSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    // Both live in the school record, which the profile carries.
    , mudurKaydi_(QStringLiteral("Müdür ve müdür yardımcıları"), QStringLiteral("/v1/ben"),
                  [](const Json &okunan) { return okul_ayarlari::mudurOzu(Profil::fromJson(okunan).okul); })
    , birimKaydi_(QStringLiteral("Birimler"), QStringLiteral("/v1/ben"),
                  [](const Json &okunan) { return okul_ayarlari::birimGovdesi(Profil::fromJson(okunan).okul.birimler); })
    , mudurHedefi_(std::make_unique<YonlendirmeHedefi>())
    , saatHedefi_(std::make_unique<YonlendirmeHedefi>())
    , tatilHedefi_(std::make_unique<YonlendirmeHedefi>())
    , kriterHedefi_(std::make_unique<YonlendirmeHedefi>())
{
    // The fields are seeded once from the cached school record; a later
    // profile refresh does not overwrite what stands in them.
    const OkulBilgisi *o = okul();
    // What is recorded here is the baseline that kaydedilmemis compares the screen with. Without a
    // profile there is no baseline, and both records then count as unsaved.
    if (o) {
        birimler_ = o->birimler;
        mudurKaydi_.ozuYuklendi(okul_ayarlari::mudurOzu(*o));
        birimKaydi_.ozuYuklendi(okul_ayarlari::birimGovdesi(o->birimler));
    }
    auto *sayfa = new QWidget;
    auto *dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    cizgi_ = parca::mesgulCizgisi(3, sayfa);
    cizgi_->hide();
    dis->addWidget(cizgi_);
    // sutun_ is filled in by this call as an output argument, so nothing can be added to the
    // column before it.
    QScrollArea *kaydirma = parca::kaydirmaSutunu(800, QMargins(24, 16, 24, 32), sutun_, sayfa);
    dis->addWidget(kaydirma);
    sutun_->setSpacing(8);

    // Logo.
    auto *logoKarti = new Kart(nullptr, 16, 16);
    auto *ld = new QHBoxLayout;
    ld->setSpacing(16);
    logo_ = new QLabel(logoKarti);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setFixedSize(logoBoyu, logoBoyu);
    logo_->setAlignment(Qt::AlignCenter);
    ld->addWidget(logo_);
    logoDugmesi_ = ortak::dugme(QString(), DugmeRolu::cerceveli, Ikon::yukle);
    logoDugmesi_->setObjectName(QStringLiteral("logoSec"));
    connect(logoDugmesi_, &QPushButton::clicked, this, [this] { logoSec(); });
    ortak::sirasiGelinceBas(logoDugmesi_);
    ld->addWidget(logoDugmesi_);
    logoSilDugmesi_ = ortak::dugme(QStringLiteral("Logoyu sil"), DugmeRolu::tehlike, Ikon::cop);
    logoSilDugmesi_->setObjectName(QStringLiteral("logoSil"));
    connect(logoSilDugmesi_, &QPushButton::clicked, this, [this] { logoSil(); });
    ortak::sirasiGelinceBas(logoSilDugmesi_);
    ld->addWidget(logoSilDugmesi_);
    ld->addStretch();
    logoKarti->duzen()->addLayout(ld);
    sutun_->addWidget(bolum(QStringLiteral("Okul logosu"),
                            QStringLiteral("Raporların sol üst köşesinde ve uygulamanın başlığında görünür."), logoKarti));

    // Principal and deputies.
    auto *mudurKarti = new Kart(nullptr, 16, 16);
    mudurKarti->duzen()->setSpacing(8);
    mudur_ = alan(QStringLiteral("Okul müdürünün adı soyadı"), QString(), mudurKarti->duzen(), mudurKarti);
    mudur_->setObjectName(QStringLiteral("mudurAdi"));
    unvan_ = alan(QStringLiteral("Unvanı (ör. Okul Müdürü)"), QString(), mudurKarti->duzen(), mudurKarti);
    unvan_->setObjectName(QStringLiteral("mudurUnvani"));
    // The order of yardimcilar() matters beyond the layout: basilan writes the names in this order
    // and Kayit::govde reads them back by position. Both maps need an entry for every key, because
    // guncelle and mudurAlanlari use what they find there without a null check.
    for (const okul_ayarlari::Yardimci &y : okul_ayarlari::yardimcilar()) {
        auto *satir = new QWidget(mudurKarti);
        auto *sd = new QHBoxLayout(satir);
        sd->setContentsMargins(0, 0, 0, 0);
        QLineEdit *a = alan(y.etiket, QString(), sd, satir);
        a->setObjectName(QStringLiteral("yardimci_") + y.anahtar);
        auto *sec = ortak::dugme(QString(), DugmeRolu::ikon, Ikon::grup, std::nullopt, satir);
        sec->setObjectName(QStringLiteral("sec_") + y.anahtar);
        sec->setToolTip(QStringLiteral("İdarecilerden seç"));
        connect(sec, &QPushButton::clicked, this, [this, k = y.anahtar] { idareciSec(k); });
        sd->addWidget(sec, 0, Qt::AlignBottom);
        mudurKarti->duzen()->addWidget(satir);
        yardimcilar_.insert(y.anahtar, a);
        yardimciSatirlari_.insert(y.anahtar, satir);
    }
    // Has to follow the loop above, since it writes into the deputy fields made there. Without a
    // profile an empty record is used: the names stay blank and the title reads "Okul Müdürü".
    mudurAlanlari(o ? *o : OkulBilgisi());
    kaydet_ = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, Ikon::onay);
    kaydet_->setObjectName(QStringLiteral("mudurKaydet"));
    // A disabled button emits no clicked signal, so this path serves the idle page. A press during
    // a running write reaches mesgulkenKaydet through the handler below and is queued instead of
    // lost.
    connect(kaydet_, &QPushButton::clicked, this, [this] { mudurKaydet(); });
    ortak::mesgulkenBasilinca(kaydet_, [this] { mesgulkenKaydet(Kayit::mudur); });
    mudurKarti->duzen()->addWidget(kaydet_, 0, Qt::AlignRight);
    sutun_->addWidget(bolum(QStringLiteral("Okul müdürü ve müdür yardımcıları"),
                            QStringLiteral("Raporların altındaki imzalar (resmî yazışma düzeni): solda o modülden sorumlu "
                                           "müdür yardımcısı, sağda \"UYGUNDUR\" ile okul müdürü."),
                            mudurKarti, mudurHedefi_.get()));

    sutun_->addWidget(bolum(QStringLiteral("Öğrenci fotoğrafları"),
                            QStringLiteral("İsteğe bağlı. Açılırsa yalnızca velisinin açık rızası alınan öğrencilere "
                                           "fotoğraf yüklenir."),
                            yonetim_baglantilari::ogrenciFotografiAyari()));
    sutun_->addWidget(bolum(
        QStringLiteral("Ders saatleri"),
        QStringLiteral("Günlere göre ders saatleri ve öğle arası. Nöbetçi öğretmenlere telefon bildirimi buna göre "
                       "gider: sabah servisi 1. dersten 30 dk önce, yemek yoklaması öğle arasından 10 dk önce, akşam "
                       "servisi son dersin bitişinden 30 dk önce. Yapılmazsa yöneticilere de bildirim gider: sabah "
                       "servisi 1. ders başlarken, akşam servisi son dersten 30 dk sonra."),
        new DersProgramiDuzenleyici, saatHedefi_.get()));
    sutun_->addWidget(bolum(
        QStringLiteral("Tatiller"),
        QStringLiteral("Bu günlerde hatırlatma gitmez. Resmî bayramlar (1 Ocak, 23 Nisan, 1 ve 19 Mayıs, 15 Temmuz, "
                       "30 Ağustos, 29 Ekim, Ramazan ve Kurban Bayramı) kendiliğinden sayılır; ara tatil, yarıyıl ve "
                       "yaz tatilini buraya girin."),
        new TatillerDuzenleyici, tatilHedefi_.get()));
    sutun_->addWidget(bolum(
        QStringLiteral("Kıyafet Kriterleri"),
        QStringLiteral("Kıyafet Kontrol ekranında işaretlenen ihlaller. Sürükleyerek sıralayın, dokunarak adını "
                       "değiştirin, uzun basarak silin. Kapatılan ya da silinen kriter yeni kayıtlarda çıkmaz; eski "
                       "kayıtlar olduğu gibi kalır. Kız ya da Erkek seçilen kriter yalnız o cinsiyetteki öğrencide "
                       "çıkar (ör. makyaj kızda, sakal erkekte); cinsiyeti öğrenci listesinde olmayan öğrencide bütün "
                       "kriterler çıkar."),
        yonetim_baglantilari::siraliAdlar(QStringLiteral("/v1/kiyafet/kriterler"),
                                          QStringLiteral("/v1/yonetim/kiyafet/kriterler"), QStringLiteral("kriterler"),
                                          QStringLiteral("kriter"), QStringLiteral("Makyaj"), true),
        kriterHedefi_.get()));
    // Empty holders that keep the place of the module sections. guncelle puts a section into its
    // holder when the module opens, so it appears here, above the units, and not at the end of the
    // page.
    pansiyonYeri_ = new QWidget;
    auto *pd = new QVBoxLayout(pansiyonYeri_);
    pd->setContentsMargins(0, 0, 0, 0);
    sutun_->addWidget(pansiyonYeri_);
    mesemYeri_ = new QWidget;
    auto *md = new QVBoxLayout(mesemYeri_);
    md->setContentsMargins(0, 0, 0, 0);
    sutun_->addWidget(mesemYeri_);

    // Units.
    auto *birimKarti = new Kart(nullptr, 16, 16);
    birimAlani_ = new QWidget(birimKarti);
    new AkisDuzeni(birimAlani_, 8, 8);
    birimKarti->duzen()->addWidget(birimAlani_);
    birimlerKaydet_ = ortak::dugme(QStringLiteral("Birimleri kaydet"), DugmeRolu::birincil, Ikon::onay);
    birimlerKaydet_->setObjectName(QStringLiteral("birimlerKaydet"));
    connect(birimlerKaydet_, &QPushButton::clicked, this, [this] { birimlerKaydet(); });
    ortak::mesgulkenBasilinca(birimlerKaydet_, [this] { mesgulkenKaydet(Kayit::birimler); });
    birimKarti->duzen()->addWidget(birimlerKaydet_, 0, Qt::AlignRight);
    sutun_->addWidget(bolum(QStringLiteral("Birimler"),
                            QStringLiteral("Okulunuzda MESEM gibi ayrı numaralandırılan bir birim varsa ekleyin. Aynı "
                                           "numara farklı birimlerde farklı öğrenciye ait olabilir. Tek birimli okullarda "
                                           "boş bırakın."),
                            birimKarti));
    sutun_->addStretch();

    auto *yonlendirme = new YonlendirmeAlani(
        QStringLiteral("okul_ayarlari"), true,
        [this] {
            return QList<YonlendirmeAdimi>{
                {mudurHedefi_.get(), QStringLiteral("Raporlardaki imzalar"),
                 QStringLiteral("Okul müdürünü ve her işten (nöbet, kıyafet, servis, yemek, pansiyon, sınav, ders "
                                "programı, MESEM) sorumlu müdür yardımcısını yazın; raporların imza yerine bu adlar "
                                "çıkar.")},
                {saatHedefi_.get(), QStringLiteral("Ders saatleri"),
                 QStringLiteral("Nöbetçi öğretmenlerin bildirimleri bu saatlere göre gider; her gün için girin.")},
                {tatilHedefi_.get(), QStringLiteral("Tatiller"),
                 QStringLiteral("Ara tatil, yarıyıl ve yaz tatilini girin: o günlerde bildirim gitmez, nöbet "
                                "çizelgesinde nöbet yazılmaz. Resmî bayramlar kendiliğinden sayılır.")},
                {kriterHedefi_.get(), QStringLiteral("Kıyafet kriterleri"),
                 QStringLiteral("Kıyafet kontrolünde işaretlenecek ihlaller. Kız ya da Erkek seçilen kriter yalnız o "
                                "cinsiyetteki öğrencide çıkar.")},
            };
        },
        sayfa, this);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(yonlendirme);

    // The session gets guncelle as its callback, and the direct call below gives the page its
    // first state: the logo, the text of its button and the module sections are set nowhere else.
    // The chips are built before that call, so its final layout pass already includes them.
    OturumKapsami::of(this, [this] { guncelle(); });
    birimleriKur();
    guncelle();
}

// Defined here, where YonlendirmeHedefi is a complete type, which the unique_ptr members need in
// order to delete their targets.
OkulAyarlariSekmesi::~OkulAyarlariSekmesi() = default;

// The section is made without a parent; the layout it is added to gives it one, and with that an
// owner. When a target is given, the heading is wrapped by it so that a step of the guide can
// point at this section; otherwise the plain heading goes in.
QWidget *OkulAyarlariSekmesi::bolum(const QString &baslik, const QString &ipucu, QWidget *icerik,
                                    YonlendirmeHedefi *hedef)
{
    auto *b = new QWidget;
    b->setObjectName(QStringLiteral("bolum"));
    auto *d = new QVBoxLayout(b);
    d->setContentsMargins(0, 14, 0, 0);
    d->setSpacing(6);
    auto *etiket = new SectionLabel(baslik);
    d->addWidget(hedef ? hedef->sar(etiket) : etiket);
    d->addWidget(parca::ipucu(ipucu, 12.5, b));
    d->addWidget(icerik);
    return b;
}

// Asks for visibility relative to this page, so the headings are also found while the page itself
// is not on screen. A heading inside a hidden part is left out.
QStringList OkulAyarlariSekmesi::bolumBasliklari() const
{
    QStringList liste;
    for (SectionLabel *s : findChildren<SectionLabel *>()) {
        if (s->isVisibleTo(this))
            liste << s->metin();
    }
    return liste;
}

// Finds a button by its object name, null when there is none. The unit chips all share the name
// "birim", so for them it gives just one of the matches.
QPushButton *OkulAyarlariSekmesi::dugme(const QString &ad) const
{
    return findChild<QPushButton *>(ad);
}

// Can run again at any time: it changes only what differs from the session and leaves text fields
// and unit chips as they are, so a profile refresh does not wipe out what the user is typing.
void OkulAyarlariSekmesi::guncelle()
{
    // Laid out before control returns, so the page is never measured or
    // painted at its old height.
    const auto yerlesir = qScopeGuard([this] { uzun_liste::yerlestir(this); });
    // Missing bytes and bytes that do not decode both leave the pixmap null. Either way the school
    // icon is drawn, the button offers an upload and the delete button is hidden.
    const std::optional<QByteArray> &bayt = OturumKapsami::oku().logo();
    QPixmap resim;
    if (bayt)
        resim.loadFromData(*bayt);
    const bool logoVar = !resim.isNull();
    if (logoVar)
        ortak::temaResmiVer(logo_, [logo = resim.scaled(logoBoyu, logoBoyu, Qt::KeepAspectRatio, Qt::SmoothTransformation)] { return logo; });
    else
        ortak::temaResmiVer(logo_, [this] { return ortak::ikonResmi(Ikon::okul, 44, AppColors::secondaryText(this)); });
    logoDugmesi_->setText(logoVar ? QStringLiteral("Logoyu değiştir") : QStringLiteral("Logo yükle"));
    logoSilDugmesi_->setVisible(logoVar);

    // A deputy without a module is shown at every school. The others are only hidden, not removed,
    // so their fields keep their text and still go into the saved body.
    for (const okul_ayarlari::Yardimci &y : okul_ayarlari::yardimcilar())
        yardimciSatirlari_[y.anahtar]->setVisible(y.modul.isEmpty() || modulAcik(y.modul));

    // The module sections and the editors in them exist only while the
    // school has the module, so no editor loads what the school cannot use.
    if (modulAcik(QStringLiteral("pansiyon")) != (pansiyonBolumleri_ != nullptr)) {
        // The section pointer doubles as the record of what is on screen. This block is entered
        // only when module and section disagree; with the module open and the section present
        // nothing is rebuilt, and edits inside survive. The pointer must go back to null after the
        // delete, or the next refresh would see a section that no longer exists.
        if (pansiyonBolumleri_) {
            delete pansiyonBolumleri_;
            pansiyonBolumleri_ = nullptr;
        } else {
            pansiyonBolumleri_ = new QWidget(pansiyonYeri_);
            auto *d = new QVBoxLayout(pansiyonBolumleri_);
            d->setContentsMargins(0, 0, 0, 0);
            d->addWidget(bolum(
                QStringLiteral("Pansiyon yoklamaları"),
                QStringLiteral("Pansiyonda gün içinde alınan yoklamalar (ör. Giriş, Etüt 1, Etüt 2, Yatış). Sürükleyerek "
                               "sıralayın, dokunarak adını değiştirin, gerekmeyeni kapatın ya da uzun basarak silin. "
                               "Kapatılan ya da silinen yoklama yeni günlerde çıkmaz; eski kayıtları durur."),
                yonetim_baglantilari::siraliAdlar(QStringLiteral("/v1/pansiyon/turler"),
                                                  QStringLiteral("/v1/yonetim/pansiyon/turler"), QStringLiteral("turler"),
                                                  QStringLiteral("yoklama"), QStringLiteral("Sabah kalkış"), false)));
            d->addWidget(bolum(QStringLiteral("Pansiyon yoklama saatleri"),
                               QStringLiteral("Saati girilen yoklamadan 10 dk önce o günün pansiyon nöbetçisine telefon "
                                              "bildirimi gider; yoklama alınmazsa yöneticilere de bildirim gider. Yeni "
                                              "eklediğiniz yoklamanın saatini sayfayı yeniledikten sonra girebilirsiniz."),
                               new PansiyonSaatleri));
            d->addWidget(bolum(
                QStringLiteral("Pansiyon izin türleri"),
                QStringLiteral("Yoklamada \"İzinli\" seçilince ve tarih aralıklı izin verilirken sorulan izin türleri "
                               "(ör. Evci izni, Raporlu). Uzun basarak silebilirsiniz. Kapatılan ya da silinen tür yeni "
                               "izinlerde çıkmaz; eski kayıtlar olduğu gibi kalır."),
                yonetim_baglantilari::siraliAdlar(QStringLiteral("/v1/pansiyon/izin-turleri"),
                                                  QStringLiteral("/v1/yonetim/pansiyon/izin-turleri"),
                                                  QStringLiteral("izin_turleri"), QStringLiteral("izin türü"),
                                                  QStringLiteral("Hastane"), false)));
            pansiyonYeri_->layout()->addWidget(pansiyonBolumleri_);
        }
    }
    if (modulAcik(QStringLiteral("mesem_yoklama")) != (mesemBolumu_ != nullptr)) {
        // Same rule as for the boarding sections: mesemBolumu_ is both the widget and the sign
        // that it is there, so it is reset together with the delete.
        if (mesemBolumu_) {
            delete mesemBolumu_;
            mesemBolumu_ = nullptr;
        } else {
            mesemBolumu_ = bolum(QStringLiteral("MESEM günleri"),
                                 QStringLiteral("MESEM derslerinin yapıldığı günler. MESEM programı ve öğretmenlerin ders "
                                                "listesi yalnız bu günleri gösterir. Hafta sonu MESEM yapan okul Cumartesi "
                                                "ya da Pazar gününü de seçer."),
                                 yonetim_baglantilari::mesemGunleriAyari());
            mesemYeri_->layout()->addWidget(mesemBolumu_);
        }
    }
    mesgulAyarla(mesgul_);
}

// Meant to run once, from the constructor. A second run would add another "Birim ekle" button and
// another BosYerler; to replace the chips later, birimleriYenile is the method to use.
void OkulAyarlariSekmesi::birimleriKur()
{
    // "Birim ekle" stays first, where the user adds one unit after another;
    // a new unit's chip comes at the end instead of where it stood.
    auto *ekle = ortak::dugme(QStringLiteral("Birim ekle"), DugmeRolu::metin, Ikon::arti);
    ekle->setObjectName(QStringLiteral("birimEkle"));
    connect(ekle, &QPushButton::clicked, this, [this] { birimEkle(); });
    birimAlani_->layout()->addWidget(ekle);
    // A chip removed keeps its room while the pointer is over the chips, so
    // the next chip does not slide under it.
    birimYerleri_ = new BosYerler(birimAlani_);
    for (const QString &b : std::as_const(birimler_))
        birimCipiEkle(b);
    birimlerKaydet_->setEnabled(birimlerDegisti_ && !mesgul_);
}

// The button's text carries the "✕", so the bare name is kept beside the chip in birimCipleri_,
// where birimCikar looks it up. The handler holds its own copy of the name, independent of the
// list entry it came from.
void OkulAyarlariSekmesi::birimCipiEkle(const QString &birim)
{
    auto *cip = ortak::dugme(birim + QStringLiteral("  ✕"), DugmeRolu::cerceveli);
    cip->setObjectName(QStringLiteral("birim"));
    cip->setToolTip(QStringLiteral("Kaldır"));
    connect(cip, &QPushButton::clicked, this, [this, birim] { birimCikar(birim); });
    birimAlani_->layout()->addWidget(cip);
    birimCipleri_.append({birim, cip});
}

// Only the write buttons are locked. Fields, chips and "Birim ekle" stay usable during a save,
// which is why saves work on snapshots. The units button needs two things, an idle page and a
// changed list: after a save with no further edits it stays disabled although the page is idle.
void OkulAyarlariSekmesi::mesgulAyarla(bool mesgul)
{
    mesgul_ = mesgul;
    cizgi_->setVisible(mesgul);
    for (QPushButton *b : {logoDugmesi_, logoSilDugmesi_, kaydet_})
        b->setEnabled(!mesgul);
    birimlerKaydet_->setEnabled(birimlerDegisti_ && !mesgul);
}

// The one path for the page's whole-record writes: raise the busy flag, write, report, lower the
// flag. An empty result means the write threw, and the error was then shown in red, or the page is
// gone; other outcomes are handed to the caller. `kayit` is a reference and must outlive the wait:
// kaydet passes a member, islem a local of its own suspended frame.
QCoro::Task<std::optional<ButunKayit::Sonuc>> OkulAyarlariSekmesi::calistir(ButunKayit &kayit, Cagri cagri,
                                                                              QString basari,
                                                                              std::optional<ortak::GorulenDegisim> degisim)
{
    QPointer<OkulAyarlariSekmesi> ben(this);
    mesgulAyarla(true);
    std::optional<ButunKayit::Sonuc> sonuc;
    try {
        // With `degisim` the write carries its own wording for a record that changed since it was
        // seen, as the logo does; the principal and unit saves pass none.
        if (degisim)
            sonuc = co_await ortak::gorulenKaydaYaz(this, kayit, *degisim, cagri);
        else
            sonuc = co_await ortak::butunKaydiYaz(this, kayit, cagri);
        if (ben && sonuc->tur == ButunKayit::Sonuc::yazildi)
            ortak::bildir(ben, basari);
    } catch (const std::exception &h) {
        sonuc.reset();
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (!ben)
        co_return std::nullopt;
    // The finished snapshot moves to biten_, so a press handled just after the end can still be
    // compared with it. A logo write sets no suren_, so biten_ becomes empty after one. The flag
    // is lowered before the queued turn below, because siradakiniKaydet does nothing while the
    // page is busy.
    ben->biten_ = std::exchange(ben->suren_, std::nullopt);
    ben->mesgulAyarla(false);
    // A save pressed meanwhile goes once the steps of this one are done.
    QTimer::singleShot(0, ben, [ben] {
        if (ben)
            ben->siradakiniKaydet();
    });
    co_return sonuc;
}

// Writes or deletes the logo and gives the service's answer, or none when it failed or was not
// written; the callers then stop. `onay` and `sonra` are the wording for the case that the logo
// changed in the meantime.
QCoro::Task<std::optional<OkulAyarlariSekmesi::Json>> OkulAyarlariSekmesi::islem(Cagri cagri, QString basari,
                                                                               QString onay, QString sonra)
{
    // The logo as the square shows it: a colleague's new one, or its
    // deletion, since then is asked about before it is replaced or deleted.
    ButunKayit kayit(QStringLiteral("Okul logosu"), QStringLiteral("/v1/okul/logo"));
    kayit.okumaAyarla([](ApiIstemcisi &api) -> QCoro::Task<Json> {
        co_return okul_ayarlari::logoOzu(co_await api.getBayt(QStringLiteral("/v1/okul/logo")));
    });
    Oturum &oturum = OturumKapsami::oku();
    // The baseline is the logo the session holds, and only when the profile says the school has
    // one; otherwise it is the form for no logo. The record is made anew for each write, so it
    // starts from what the session holds at that moment.
    kayit.ozuYuklendi(okul_ayarlari::logoOzu(oturum.profil() && oturum.profil()->okul.logoVar ? oturum.logo()
                                                                                               : std::nullopt));
    // The last value is true just for the exact text "Yine de sil", which logoSil passes. Changing
    // the wording there without changing it here would turn the deletion into an ordinary
    // confirmation.
    const ortak::GorulenDegisim degisim{
        {}, [sonra](const Json &gorulen, const Json &simdi) { return okul_ayarlari::logoDegisimMetni(gorulen, simdi, sonra); },
        onay, onay == QStringLiteral("Yine de sil")};
    const std::optional<ButunKayit::Sonuc> sonuc = co_await calistir(kayit, std::move(cagri), std::move(basari), degisim);
    if (sonuc && sonuc->tur == ButunKayit::Sonuc::yazildi)
        co_return sonuc->json;
    // Not written for a colleague's logo: the square shows the one there is.
    if (sonuc && sonuc->tur != ButunKayit::Sonuc::gitti)
        co_await oturum.profilYenile();
    co_return std::nullopt;
}

// For the principal record metinler is read by position: 0 is the name, 1 the title and 2 + i the
// deputy at index i of yardimcilar(). The third deputy, at index 2, is thus read from place 4. A
// place beyond the end gives an empty text. basilan fills the list and must keep the same order.
OkulAyarlariSekmesi::Json OkulAyarlariSekmesi::Kayit::govde() const
{
    if (tur == birimler)
        return okul_ayarlari::birimGovdesi(metinler);
    QList<std::pair<QString, QString>> yardimcilar;
    const QList<okul_ayarlari::Yardimci> &liste = okul_ayarlari::yardimcilar();
    for (qsizetype i = 0; i < liste.size(); ++i)
        yardimcilar.append({liste[i].anahtar, metinler.value(2 + i)});
    return okul_ayarlari::mudurGovdesi(metinler.value(0), metinler.value(1), yardimcilar);
}

// Copies what stands on the screen now, so later typing does not reach a save already pressed. The
// fields of hidden deputy rows are read too; a name stored for a closed module is sent back and
// not dropped.
OkulAyarlariSekmesi::Kayit OkulAyarlariSekmesi::basilan(Kayit::Tur tur) const
{
    if (tur == Kayit::birimler)
        return {tur, birimler_};
    QStringList metinler{mudur_->text(), unvan_->text()};
    for (const okul_ayarlari::Yardimci &y : okul_ayarlari::yardimcilar())
        metinler << yardimcilar_[y.anahtar]->text();
    return {tur, metinler};
}

// Compares content and does not track edits: a name that is changed and then put back is no
// unsaved change. The principal body is first brought to the form of its baseline by mudurOzu,
// while the units body already has that form. With no baseline the answer is true.
bool OkulAyarlariSekmesi::kaydedilmemis(Kayit::Tur tur) const
{
    const Json govde = basilan(tur).govde();
    const std::optional<Json> &sunucudaki = (tur == Kayit::mudur ? mudurKaydi_ : birimKaydi_).yuklenenOzu();
    return !sunucudaki || *sunucudaki != (tur == Kayit::mudur ? okul_ayarlari::mudurOzu(govde) : govde);
}

// Besides the two records this asks the time editors and the ordered name lists inside the page.
// Editors of a closed module do not exist and so do not count. The logo is missing here because
// choosing one writes it at once.
bool OkulAyarlariSekmesi::kaydedilmemisVar() const
{
    if (kaydedilmemis(Kayit::mudur) || kaydedilmemis(Kayit::birimler))
        return true;
    const auto saatler = findChildren<ZamanDuzenleyicisi *>();
    return std::any_of(saatler.cbegin(), saatler.cend(), [](const ZamanDuzenleyicisi *e) { return e->durum().degisti(); })
        || yonetim_baglantilari::siraliAdlarDegisti(this);
}

QCoro::Task<bool> OkulAyarlariSekmesi::kapanabilir()
{
    return KapanisSorusu::sor(this);
}

void OkulAyarlariSekmesi::mesgulkenKaydet(Kayit::Tur tur)
{
    // One press waiting per save is enough: the latest, with what stood at it.
    const Kayit kayit = basilan(tur);
    // A later press of the same kind replaces the snapshot but keeps the entry's place and the
    // write noted at the first press. Pressing with A and then with B during one write leaves a
    // single entry holding B.
    for (auto &[bekleyen, suren] : bekleyenler_) {
        if (bekleyen.tur == tur) {
            bekleyen = kayit;
            return;
        }
    }
    // The write that ran at the press: still under way, or just ended
    // before this turn of the event loop.
    bekleyenler_.append({kayit, suren_ ? suren_ : biten_});
    // Does nothing while a write runs, as calistir starts the queue when it ends. If the write
    // ended before this press was handled, that start may already have passed, so the queue is
    // tried here as well.
    siradakiniKaydet();
}

void OkulAyarlariSekmesi::siradakiniKaydet()
{
    while (!mesgul_ && !bekleyenler_.isEmpty()) {
        const auto [kayit, suren] = bekleyenler_.takeFirst();
        // A second press with the same content as the write that was running is dropped: a double
        // click on "Kaydet" sends one request. If a field was edited between the two presses, the
        // bodies differ and the second one goes.
        if (suren && suren->tur == kayit.tur && suren->govde() == kayit.govde())
            continue;
        // The service already has exactly these units, so sending them again would change nothing.
        if (kayit.tur == Kayit::birimler && birimKaydi_.yuklenenOzu() == kayit.govde())
            continue;
        // The task starts running at once, without being awaited, and calistir raises the busy
        // flag before its first wait. That ends the loop, and a remaining entry is taken when this
        // write is over.
        kaydet(kayit);
    }
}

// Gives none when the dialog is dismissed, is destroyed while open, or returns an empty first
// text. The name is limited to 40 characters in the field itself.
QCoro::Task<std::optional<QString>> OkulAyarlariSekmesi::adSor()
{
    SahipliPencere<MetinFormu> pencere(new MetinFormu(
        window(), {{QStringLiteral("Birimin adı"), std::nullopt, false}}, QStringLiteral("Yeni birim (ör. MESEM)")));
    pencere->kontroller().first()->setMaxLength(40);
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || sonuc != QDialog::Accepted || pencere->sonuc().isEmpty() || pencere->sonuc().front().isEmpty())
        co_return std::nullopt;
    co_return pencere->sonuc().front();
}

QCoro::Task<> OkulAyarlariSekmesi::birimEkle()
{
    QPointer<OkulAyarlariSekmesi> ben(this);
    const std::optional<QString> ad = co_await adSor();
    if (!ad || !ben)
        co_return;
    // Changes the list on the page only; nothing is sent before "Birimleri kaydet". When the
    // helper refuses the name, no chip is added and the list does not count as changed. The chip
    // takes its name from the end of the list, as it was stored there.
    if (okul_ayarlari::birimEkle(ben->birimler_, *ad)) {
        ben->birimlerDegisti_ = true;
        ben->birimCipiEkle(ben->birimler_.back());
        ben->birimlerKaydet_->setEnabled(!ben->mesgul_);
    }
}

void OkulAyarlariSekmesi::birimCikar(const QString &birim)
{
    birimler_.removeAll(birim);
    birimlerDegisti_ = true;
    // Runs from the end because takeAt moves the later entries down by one: going forward,
    // removing index 1 would put the old index 2 in its place and the loop would skip it. The chip
    // goes to birimYerleri_ instead of being deleted here.
    for (qsizetype i = birimCipleri_.size() - 1; i >= 0; --i) {
        if (birimCipleri_[i].first == birim)
            birimYerleri_->birak(birimCipleri_.takeAt(i).second);
    }
    birimlerKaydet_->setEnabled(!mesgul_);
}

// Overwrites every field of the card, so it is called just for the first fill and after the record
// was reloaded. An empty title shows the default "Okul Müdürü"; a deputy with no stored name gets
// an empty field.
void OkulAyarlariSekmesi::mudurAlanlari(const OkulBilgisi &okul)
{
    mudur_->setText(okul.mudurAdi);
    unvan_->setText(okul.mudurUnvani.isEmpty() ? QStringLiteral("Okul Müdürü") : okul.mudurUnvani);
    for (const okul_ayarlari::Yardimci &y : okul_ayarlari::yardimcilar())
        yardimcilar_[y.anahtar]->setText(okul.mudurYardimcilari.value(y.anahtar));
}

// Takes over the service's list and drops local edits. Deleting a chip also takes it out of the
// layout; "Birim ekle" is not in birimCipleri_, so it stays and the new chips follow it.
void OkulAyarlariSekmesi::birimleriYenile(const QStringList &birimler)
{
    birimler_ = birimler;
    birimlerDegisti_ = false;
    for (const auto &[birim, cip] : std::as_const(birimCipleri_))
        delete cip;
    birimCipleri_.clear();
    for (const QString &b : std::as_const(birimler_))
        birimCipiEkle(b);
    birimlerKaydet_->setEnabled(false);
}

// The snapshot is taken in this call, before kaydet starts, so what is sent is what stood there at
// the press.
QCoro::Task<> OkulAyarlariSekmesi::birimlerKaydet()
{
    return kaydet(basilan(Kayit::birimler));
}

QCoro::Task<> OkulAyarlariSekmesi::mudurKaydet()
{
    return kaydet(basilan(Kayit::mudur));
}

QCoro::Task<> OkulAyarlariSekmesi::kaydet(Kayit kayit)
{
    // A direct call during another write is refused here; waiting presses come through the queue,
    // which calls this only when the page is idle.
    if (mesgul_)
        co_return;
    QPointer<OkulAyarlariSekmesi> ben(this);
    const bool birim = kayit.tur == Kayit::birimler;
    // Set before the write starts, so that a press during it can be compared with what is being
    // sent. calistir clears it again at the end.
    suren_ = kayit;
    const QString yol = birim ? QStringLiteral("/v1/yonetim/okul/birimler") : QStringLiteral("/v1/yonetim/okul/mudur");
    // The body is made as the write goes out, from what stood at the press:
    // an edit made since is not in it and stays to be saved.
    const Cagri cagri = [yol, kayit](ApiIstemcisi &api) { return api.put(yol, kayit.govde()); };
    const auto sonuc = co_await calistir(birim ? birimKaydi_ : mudurKaydi_, cagri,
                                         birim ? QStringLiteral("Birimler kaydedildi.")
                                               : QStringLiteral("Müdür ve müdür yardımcıları kaydedildi."));
    if (!sonuc || !ben)
        co_return;
    // The record was loaded again instead of written, so the service's version replaces what stood
    // on the screen, for this record only.
    if (sonuc->tur == ButunKayit::Sonuc::yenidenYuklendi) {
        const OkulBilgisi okul = Profil::fromJson(sonuc->json).okul;
        if (birim)
            ben->birimleriYenile(okul.birimler);
        else
            ben->mudurAlanlari(okul);
        co_return;
    }
    if (sonuc->tur != ButunKayit::Sonuc::yazildi)
        co_return;
    // The new baseline is what was sent, not what the fields hold by now; an edit made during the
    // save therefore still counts as unsaved. It is set before the next wait, so a queued save
    // already compares with it.
    if (birim)
        ben->birimKaydi_.ozuYuklendi(kayit.govde());
    else
        ben->mudurKaydi_.ozuYuklendi(okul_ayarlari::mudurOzu(kayit.govde()));
    co_await OturumKapsami::oku().profilYenile();
    if (ben && birim) {
        // A unit added or removed while the save ran is still to be saved:
        // the list is unchanged only when it is the one the service took.
        ben->birimlerDegisti_ = ben->kaydedilmemis(Kayit::birimler);
        // calistir lowered the busy flag before the profile refresh, so a queued save may be
        // running by now; the button then stays locked. If "MESEM" was saved and a second unit was
        // added meanwhile, the list differs from the baseline and the button opens once the page
        // is idle.
        ben->birimlerKaydet_->setEnabled(ben->birimlerDegisti_ && !ben->mesgul_);
    }
}

// Only fills the deputy's field; the name is saved with "Kaydet" like a typed one. The key is
// taken by value, since the coroutine outlives the click that started it.
QCoro::Task<> OkulAyarlariSekmesi::idareciSec(QString anahtar)
{
    QPointer<OkulAyarlariSekmesi> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    QStringList adlar;
    try {
        const Json cevap = co_await oturum.istek(
            [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kullanicilar")); });
        // The accounts are read at each press, and only active administrators are offered. If none
        // is left, the dialog opens with the hint to type the name by hand.
        for (const Json &h : json_okuma::nesneler(cevap, "kullanicilar")) {
            if (hesaplar::aktif(h) && hesaplar::yonetici(h))
                adlar << hesaplar::metin(h, "ad_soyad");
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        co_return;
    }
    if (!ben)
        co_return;
    SahipliPencere<IdareciSecimPenceresi> pencere(new IdareciSecimPenceresi(ben->window(), adlar));
    co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || !pencere->secilen())
        co_return;
    // value() gives null for a key without a field, and then nothing is written.
    if (QLineEdit *a = ben->yardimcilar_.value(anahtar))
        a->setText(*pencere->secilen());
}

QCoro::Task<> OkulAyarlariSekmesi::logoSec()
{
    if (mesgul_)
        co_return;
    QPointer<OkulAyarlariSekmesi> ben(this);
    const QStringList yollar = co_await dosya_secimi::acmaPenceresi()(
        this, QStringLiteral("Okul logosu"), QStringLiteral("Resimler (*.png *.jpg *.jpeg)"), false);
    if (yollar.isEmpty() || !ben)
        co_return;
    // Read and written again within 600 x 600 before anything is sent, so a
    // huge or foreign file never travels.
    const auto hazir = okul_ayarlari::logoHazirla(yollar.front());
    // logoHazirla gives either an error text or the prepared logo. An error ends here, with the
    // message shown and no request made.
    if (const QString *hata = std::get_if<QString>(&hazir)) {
        ortak::bildir(ben, *hata, true);
        co_return;
    }
    const Json govde = std::get<okul_ayarlari::Logo>(hazir).govde();
    // The body is captured by value, because the call is made later, after the logo on the service
    // has been compared with the one seen.
    const Cagri cagri = [govde](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/yonetim/okul/logo"), govde); };
    const auto cevap = co_await ben->islem(cagri, QStringLiteral("Logo kaydedildi."), QStringLiteral("Yine de kaydet"),
                                           QStringLiteral("Kaydederseniz onun yerine sizin seçtiğiniz geçer."));
    if (!cevap)
        co_return;
    // The logo square is drawn from the session, so the refresh is what brings the new picture to
    // the page.
    co_await OturumKapsami::oku().profilYenile();
}

QCoro::Task<> OkulAyarlariSekmesi::logoSil()
{
    if (mesgul_)
        co_return;
    QPointer<OkulAyarlariSekmesi> ben(this);
    // This question comes before every deletion. A second one, with the wording passed below, is
    // for a logo that changed since the page showed it.
    const bool evet = co_await ortak::sor(this, QStringLiteral("Logoyu sil"),
                                          QStringLiteral("Okul logosu raporlardan ve başlıktan kaldırılacak."),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Sil"), std::nullopt, kirmizi);
    if (!evet || !ben)
        co_return;
    const Cagri cagri = [](ApiIstemcisi &api) { return api.delete_(QStringLiteral("/v1/yonetim/okul/logo")); };
    const auto cevap = co_await ben->islem(cagri, QStringLiteral("Logo silindi."), QStringLiteral("Yine de sil"),
                                           QStringLiteral("Silerseniz o da silinir."));
    if (!cevap)
        co_return;
    co_await OturumKapsami::oku().profilYenile();
}
