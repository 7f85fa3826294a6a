/*
 * Builds and runs the form that creates, copies or edits one exam session. The widgets write what
 * the user enters into `durum_`, and guncelle() carries that state back to them, so a handler
 * whose change shows elsewhere calls it afterwards. kur() has to run before guncelle(), which uses
 * the widgets and maps it fills. kaydet() writes the session, runs a second step for some copies,
 * and then either closes the page or, when entries changed meanwhile, keeps it open as an edit of
 * the saved session. ac() opens the form, waits until it is left and returns what was put in
 * `sonuc_`.
 */
#include "ekranlar/kelebek/kelebek_sinav_formu.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/secim_karti.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "cekirdek/kelebek/kelebek_kurulum.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/kelebek/kelebek_ayarlari.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// New sessions and copies are posted here; an edit is written to the path of its own session
// instead.
const QString oturumlarYolu = QStringLiteral("/v1/yonetim/kelebek/oturumlar");

QLabel *bolumBasligi(const QString &metin, QWidget *ebeveyn)
{
    return kelebek_ortak::etiket(metin, 15, 700, ebeveyn);
}

QLineEdit *alan(const QString &ipucu, QWidget *ebeveyn)
{
    auto *a = new QLineEdit(ebeveyn);
    a->setPlaceholderText(ipucu);
    return a;
}

// A caption over a control.
QWidget *etiketli(const QString &etiket, QWidget *denetim, QWidget *ebeveyn)
{
    auto *w = new QWidget(ebeveyn);
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(2);
    QLabel *e = kelebek_ortak::etiket(etiket, 12, 500, w, ortak::TemaRengi::ikincilYazi);
    // duzeyKarti() finds the caption by this name, because guncelle() changes its text later.
    e->setObjectName(QStringLiteral("etiket"));
    d->addWidget(e);
    // Adding the control to this layout makes `w` its parent. guncelle() relies on that when it
    // hides a section's field together with its caption through parentWidget().
    d->addWidget(denetim);
    return w;
}

// The room cards stand in a box of their own, as high as they are up to a
// bound and scrolled within it past that: with thousands of rooms the page
// keeps its length, "Kaydet" stays in reach under the box, and the cards
// built as the box scrolls move nothing outside it.
class SalonKutusu : public QScrollArea
{
public:
    static constexpr int enFazla = 420;

    explicit SalonKutusu(QWidget *ebeveyn) : QScrollArea(ebeveyn)
    {
        setObjectName(QStringLiteral("salonKutusu"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override
    {
        // The height follows the cards until the bound: with no frame, cards 200 high give a box
        // of 200, and cards 3000 high give 420 with a scroll bar. Before a widget is set the
        // content counts as 0.
        const int icerik = widget() ? widget()->sizeHint().height() : 0;
        return {QScrollArea::sizeHint().width(), std::min(icerik + 2 * frameWidth(), enFazla)};
    }
    // The minimum height equals the wanted height, so a tight layout cannot squeeze the box; the
    // width may shrink to nothing.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

} // namespace

// Returns a reference to the one stored clock, so assigning to it changes the day that forms made
// afterwards start from. Hence the double call `bugun()()`: the first gets the clock, the second
// reads it.
std::function<QDate()> &KelebekSinavFormu::bugun()
{
    static std::function<QDate()> saat = [] { return QDate::currentDate(); };
    return saat;
}

KelebekSinavFormu::KelebekSinavFormu(KelebekVeri veri, std::optional<KelebekSinav> duzenlenen,
                                     std::optional<KelebekSinav> kopyalanan, QWidget *ebeveyn)
    : KelebekSayfasi(QString(), ebeveyn), durum_(std::move(veri), std::move(duzenlenen), std::move(kopyalanan), bugun()()),
      kayit_(QStringLiteral("Sınav"), QString(), SinavFormuDurumu::ozu)
{
    setObjectName(QStringLiteral("kelebek_sinav_formu"));
    // An edit alone starts with a stored record. The path to read it again and the digest of what
    // this form would write give sorarakYaz() something to compare the service's session with.
    if (durum_.kip() == SinavFormuDurumu::Kip::duzenle) {
        kayit_.okumaYoluAyarla(kelebek_modeli::oturumYolu(durum_.kaynak()->id));
        kayit_.ozuYuklendi(SinavFormuDurumu::yazilanlar(*durum_.kaynak()));
    }
    switch (durum_.kip()) {
    case SinavFormuDurumu::Kip::yeni: setBaslik(QStringLiteral("Yeni sınav")); break;
    case SinavFormuDurumu::Kip::kopya: setBaslik(QStringLiteral("Sınavı kopyala")); break;
    case SinavFormuDurumu::Kip::duzenle: setBaslik(QStringLiteral("Sınavı düzenle")); break;
    }
    kur();
    guncelle();
    // The task is not awaited: the form shows at once with its times open to typing, and the
    // period list fills when the timetable arrives. It comes after kur(), which makes that list.
    programiYukle();
    // Entries made while a save travelled stay after it, unsaved.
    KapanisSorusu::izle(this, [this] { return kaydedilen_ && durum_.girilenler() != *kaydedilen_; });
    // A click on "Kaydet" leaves the keyboard in the field typed in: what is
    // typed on while the save travels goes there, not to the busy button or
    // the page's scroll area around it.
    for (QWidget *w = kaydet_; w && w != this; w = w->parentWidget())
        kelebek_ortak::tiklamaOdaksiz(w);
}

// Runs in the constructor and again from yenidenYukle(), so it makes each widget anew from
// `durum_`. What depends on the whole state, such as totals, selections and captions, is left to
// the guncelle() that follows.
void KelebekSinavFormu::kur()
{
    auto *govde = new QWidget(this);
    QVBoxLayout *d = kelebek_ortak::kaydirmali(govde, 28);
    const QColor amber = QColor::fromRgba(AppTheme::kehribar);
    const QColor kirmizi = QColor::fromRgba(AppTheme::kirmizi);
    const auto &kaynak = durum_.kaynak();

    // Shown while a placed session is edited, also one this form saved.
    yerlesimUyarisi_ = new BilgiKutusu(QStringLiteral("Şubeleri, salonları ya da girmeyecek öğrencileri "
                                                      "değiştirirseniz yerleşim silinir; yeniden yerleştirmeniz gerekir."),
                                       amber, Ikon::bilgi, govde);
    d->addWidget(yerlesimUyarisi_);
    // Cleared because a rebuilt form may have no copy part; acikKalir() tests the second pointer
    // to learn whether there is one to hide.
    kopyaUyarisi_ = nullptr;
    kopyaBolumu_ = nullptr;
    if (durum_.kip() == SinavFormuDurumu::Kip::kopya) {
        kopyaUyarisi_ = new BilgiKutusu(durum_.kopyaUyarisi(), amber, Ikon::bilgi, govde);
        kopyaUyarisi_->setObjectName(QStringLiteral("kopyaUyarisi"));
        d->addWidget(kopyaUyarisi_);
    }

    ad_ = alan(QStringLiteral("1. Dönem 1. Ortak Sınav"), govde);
    ad_->setObjectName(QStringLiteral("ad"));
    ad_->setMaxLength(120);
    ad_->setText(durum_.ad);
    adSayaci_ = kelebek_ortak::etiket(QString(), 11, 400, govde, ortak::TemaRengi::ikincilYazi);
    adSayaci_->setAlignment(Qt::AlignRight);
    // textEdited comes from the user's typing and not from setText(), so text set by the program
    // never runs back into the state. That is also why the counter is filled once by hand below.
    connect(ad_, &QLineEdit::textEdited, this, [this](const QString &m) {
        durum_.ad = m;
        adSayaci_->setText(QStringLiteral("%1/120").arg(m.size()));
    });
    adSayaci_->setText(QStringLiteral("%1/120").arg(durum_.ad.size()));
    d->addWidget(etiketli(QStringLiteral("Sınavın adı"), ad_, govde));
    d->addWidget(adSayaci_);

    auto *zaman = new QWidget(govde);
    auto *za = new AkisDuzeni(zaman, 12, 8);
    gun_ = ortak::dugme(QString(), DugmeRolu::cerceveli, std::nullopt, std::nullopt, zaman);
    gun_->setObjectName(QStringLiteral("gun"));
    ortak::ikonVer(gun_, Ikon::saat);
    connect(gun_, &QPushButton::clicked, this, [this] { tarihSec(); });
    za->addWidget(gun_);
    dersSaati_ = new QComboBox(zaman);
    dersSaati_->setObjectName(QStringLiteral("dersSaati"));
    // The periods arrive with the timetable, after the form is shown: the
    // list widens to its longest entry whenever they change.
    dersSaati_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated reports a pick by the user, not a refill of the list. "Elle" carries no data and
    // gives an empty choice, while the third period carries 3. guncelle() then copies the times
    // the state holds to the two time fields.
    connect(dersSaati_, &QComboBox::activated, this, [this](int i) {
        const QVariant n = dersSaati_->itemData(i);
        durum_.dersSaatiSec(n.isValid() ? std::optional<qint64>(n.toLongLong()) : std::nullopt);
        guncelle();
    });
    za->addWidget(etiketli(QStringLiteral("Ders saati"), dersSaati_, zaman));
    bas_ = alan(QStringLiteral("10:10"), zaman);
    bas_->setObjectName(QStringLiteral("bas"));
    bas_->setText(durum_.bas);
    connect(bas_, &QLineEdit::textEdited, this, [this](const QString &m) { durum_.bas = m; });
    za->addWidget(etiketli(QStringLiteral("Başlangıç"), bas_, zaman));
    bit_ = alan(QStringLiteral("10:50"), zaman);
    bit_->setObjectName(QStringLiteral("bit"));
    bit_->setText(durum_.bit);
    connect(bit_, &QLineEdit::textEdited, this, [this](const QString &m) { durum_.bit = m; });
    za->addWidget(etiketli(QStringLiteral("Bitiş"), bit_, zaman));
    d->addWidget(zaman);

    d->addWidget(bolumBasligi(QStringLiteral("Sınava girecek şubeler"), govde));
    d->addWidget(kelebek_ortak::etiket(
        QStringLiteral("Düzeyin şubeleri aynı derse girer; seçmeli ya da alan dersinde \"Şubelere ayrı ders\" ile şube "
                       "şube yazın. Ders çıktılarda görünür; farklı derse girenler yan yana oturabilir."),
        12.5, 400, govde, ortak::TemaRengi::ikincilYazi));
    // Each card registers its widgets under the level's key. guncelle() walks the same list and
    // looks them up by that key, so a level without a card would give it a null widget.
    for (const SinavFormuDurumu::Duzey &duzey : durum_.duzeyler())
        d->addWidget(duzeyKarti(duzey));

    auto *salonBasligi = new QHBoxLayout;
    salonBasligi->addWidget(bolumBasligi(QStringLiteral("Salonlar ve gözetmen sayısı"), govde), 1);
    QPushButton *tumu = ortak::dugme(QStringLiteral("Tümünü seç / kaldır"), DugmeRolu::metin, std::nullopt, std::nullopt, govde);
    tumu->setObjectName(QStringLiteral("tumSalonlar"));
    connect(tumu, &QPushButton::clicked, this, [this] {
        durum_.tumSalonlar();
        guncelle();
    });
    salonBasligi->addWidget(tumu);
    d->addLayout(salonBasligi);
    auto *salonKutusu = new SalonKutusu(govde);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto *kartlar = new QWidget;
    kartlar->setAutoFillBackground(false);
    auto *kd = new QVBoxLayout(kartlar);
    kd->setContentsMargins(0, 0, 0, 0);
    kd->setSpacing(8);
    kd->addStretch();
    salonKutusu->setWidget(kartlar);
    salonKartlari_ = new TembelListe(kd, 0, salonKutusu);
    // Row `i` is the room at index `i` of the data, and guncelle() pairs cards with rooms by the
    // same index. The order of the rooms must therefore stay as it is while this list stands.
    salonKartlari_->kur(durum_.veri().salonlar.size(),
                        [this](qsizetype i) { return salonKarti(durum_.veri().salonlar[i]); });
    d->addWidget(salonKutusu);

    d->addWidget(bolumBasligi(QStringLiteral("Gözetmen"), govde));
    auto *gozetmen = new QHBoxLayout;
    const QColor vurgu = QColor::fromRgba(AppTheme::vurgu);
    otomatik_ = new SelectPill(QStringLiteral("Program dağıtsın"), vurgu, false, std::nullopt, govde);
    otomatik_->setObjectName(QStringLiteral("otomatik"));
    atanmasin_ = new SelectPill(QStringLiteral("Atanmasın"), vurgu, false, std::nullopt, govde);
    atanmasin_->setObjectName(QStringLiteral("atanmasin"));
    connect(otomatik_, &SelectPill::clicked, this, [this] {
        durum_.gozetmenAtama = QStringLiteral("otomatik");
        guncelle();
    });
    connect(atanmasin_, &SelectPill::clicked, this, [this] {
        durum_.gozetmenAtama = QStringLiteral("yok");
        guncelle();
    });
    gozetmen->addWidget(otomatik_);
    gozetmen->addWidget(atanmasin_);
    gozetmen->addStretch();
    d->addLayout(gozetmen);
    atanmasinNotu_ = kelebek_ortak::etiket(QStringLiteral("Her salona o saatte o sınıfta dersi olan öğretmen girer; "
                                                          "listelerde gözetmen yeri boş basılır."),
                                           12.5, 400, govde, ortak::TemaRengi::ikincilYazi);
    d->addWidget(atanmasinNotu_);

    auto *haricSatiri = new QHBoxLayout;
    haric_ = ortak::dugme(QString(), DugmeRolu::cerceveli, std::nullopt, std::nullopt, govde);
    haric_->setObjectName(QStringLiteral("haric"));
    ortak::ikonVer(haric_, Ikon::kisi);
    connect(haric_, &QPushButton::clicked, this, [this] { haricSec(); });
    haricSatiri->addWidget(haric_);
    toplam_ = kelebek_ortak::etiket(QString(), 14, 700, govde);
    toplam_->setObjectName(QStringLiteral("toplam"));
    haricSatiri->addWidget(toplam_, 1);
    d->addLayout(haricSatiri);
    sigmiyor_ = new BilgiKutusu(QStringLiteral("Seçilen salonlara öğrenciler sığmıyor. Salon ekleyin."), kirmizi,
                                Ikon::hata, govde);
    sigmiyor_->setObjectName(QStringLiteral("sigmiyor"));
    d->addWidget(sigmiyor_);

    if (durum_.kip() == SinavFormuDurumu::Kip::kopya) {
        // One part: it goes once the copy is saved.
        kopyaBolumu_ = new QWidget(govde);
        auto *kd = new QVBoxLayout(kopyaBolumu_);
        kd->setContentsMargins(0, 0, 0, 0);
        kd->setSpacing(d->spacing());
        QWidget *kb = kopyaBolumu_;
        kd->addWidget(bolumBasligi(QStringLiteral("Kopyalarken"), kb));
        // Where students sit can be carried over only from a source that was placed; otherwise a
        // note takes the place of the two choices.
        if (kaynak->yerlesti) {
            auto *yerler = new QHBoxLayout;
            ayniYerler_ = new SelectPill(QStringLiteral("Öğrenciler eski yerlerinde otursun"), vurgu, false, std::nullopt, kb);
            ayniYerler_->setObjectName(QStringLiteral("ayniYerler"));
            yenidenDagit_ = new SelectPill(QStringLiteral("Yeniden dağıtılsın"), vurgu, false, std::nullopt, kb);
            yenidenDagit_->setObjectName(QStringLiteral("yenidenDagit"));
            connect(ayniYerler_, &SelectPill::clicked, this, [this] {
                durum_.ayniYerler = true;
                guncelle();
            });
            connect(yenidenDagit_, &SelectPill::clicked, this, [this] {
                durum_.ayniYerler = false;
                guncelle();
            });
            yerler->addWidget(ayniYerler_);
            yerler->addWidget(yenidenDagit_);
            yerler->addStretch();
            kd->addLayout(yerler);
            yerlerNotu_ = kelebek_ortak::etiket(QString(), 12.5, 400, kb, ortak::TemaRengi::ikincilYazi);
            kd->addWidget(yerlerNotu_);
        } else {
            kd->addWidget(new BilgiKutusu(QStringLiteral("Kopyalanan sınavda yerleşim yok: öğrencileri sınav ekranında "
                                                         "\"Yerleştir\" ile dağıtın."),
                                          amber, Ikon::bilgi, kb));
        }
        gozetmenKopyala_ = new QCheckBox(QStringLiteral("Gözetmenleri de kopyala\nAynı saatte başka sınavda görevli olan "
                                                        "öğretmenin salonu boş kalır."),
                                         kb);
        gozetmenKopyala_->setObjectName(QStringLiteral("gozetmenKopyala"));
        // toggled also fires when guncelle() sets the box. That does no harm to the state, since
        // the value set there is the state's own and is simply written back.
        connect(gozetmenKopyala_, &QCheckBox::toggled, this, [this](bool b) { durum_.gozetmenKopyala = b; });
        kd->addWidget(gozetmenKopyala_);
        d->addWidget(kopyaBolumu_);
    }

    hataKutusu_ = new BilgiKutusu(QString(), kirmizi, Ikon::hata, govde);
    hataKutusu_->setObjectName(QStringLiteral("hata"));
    // Kept room: an error does not push "Kaydet" away from the pointer.
    ortak::yeriniKoru(hataKutusu_);
    d->addWidget(hataKutusu_);
    auto *kaydetSatiri = new QHBoxLayout;
    kaydetSatiri->addStretch();
    kaydet_ = new AnaButon(QStringLiteral("Kaydet"), Ikon::onay, govde);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    kaydet_->setMinimumWidth(200);
    connect(kaydet_, &AnaButon::clicked, this, [this] { kaydet(); });
    kaydetSatiri->addWidget(kaydet_);
    d->addLayout(kaydetSatiri);
    d->addStretch();
    govdeAyarla(govde);
}

// Builds one level's card and enters its widgets in the maps that guncelle() reads. The handlers
// capture the level or its key by value, because they run long after the reference passed in may
// have ended.
QWidget *KelebekSinavFormu::duzeyKarti(const SinavFormuDurumu::Duzey &duzey)
{
    auto *kart = new Kart(nullptr, 14, 14);
    kart->setObjectName(QStringLiteral("duzey_") + duzey.anahtar);
    kart->duzen()->setSpacing(8);
    auto *ust = new QHBoxLayout;
    auto *kutu = new QCheckBox(kart);
    kutu->setObjectName(QStringLiteral("duzeyKutusu"));
    kutu->setTristate(true);
    // A click moves a tristate box on to its next state by itself. The handler ignores that state:
    // `durum_` decides the new selection, and guncelle() sets the tick that matches it.
    connect(kutu, &QCheckBox::clicked, this, [this, duzey] {
        durum_.duzeyKutusu(duzey);
        guncelle();
    });
    duzeyKutulari_.insert(duzey.anahtar, kutu);
    ust->addWidget(kutu);
    QString ad = duzey.ad + QStringLiteral(". sınıflar");
    if (!duzey.birim.isEmpty())
        ad += QStringLiteral(" (") + duzey.birim + QLatin1Char(')');
    ust->addWidget(kelebek_ortak::etiket(ad, 14, 700, kart), 1);
    auto *ortak = alan(QStringLiteral("Matematik"), kart);
    ortak->setObjectName(QStringLiteral("ortakDers"));
    ortak->setText(durum_.ortakDers.value(duzey.anahtar));
    // The common subject is also the placeholder of the sections' own fields, so each keystroke
    // refreshes the form. This field's text is not rewritten there, which leaves the cursor where
    // the user types.
    connect(ortak, &QLineEdit::textEdited, this, [this, anahtar = duzey.anahtar](const QString &m) {
        durum_.ortakDers[anahtar] = m;
        guncelle();
    });
    ortakDersler_.insert(duzey.anahtar, ortak);
    QWidget *ortakEtiketli = etiketli(QString(), ortak, kart);
    // The caption is made empty and kept here; guncelle() words it according to whether the
    // sections have subjects of their own.
    ortakDersEtiketleri_.insert(duzey.anahtar, ortakEtiketli->findChild<QLabel *>(QStringLiteral("etiket")));
    ust->addWidget(ortakEtiketli);
    QPushButton *kip = ortak::dugme(QString(), DugmeRolu::metin, std::nullopt, std::nullopt, kart);
    kip->setObjectName(QStringLiteral("kip"));
    connect(kip, &QPushButton::clicked, this, [this, anahtar = duzey.anahtar] {
        durum_.ayriDersDegistir(anahtar);
        guncelle();
    });
    kipDugmeleri_.insert(duzey.anahtar, kip);
    ust->addWidget(kip);
    kart->duzen()->addLayout(ust);

    auto *cipler = new QWidget(kart);
    auto *akis = new AkisDuzeni(cipler, 8, 8);
    for (const KelebekSubesi &s : duzey.subeler) {
        const QString anahtar = SinavFormuDurumu::anahtar(s.birim, s.sinif);
        auto *c = new SelectPill(s.sinif + QStringLiteral(" (") + QString::number(s.ogrenci) + QLatin1Char(')'),
                                 QColor::fromRgba(AppTheme::vurgu), false, std::nullopt, cipler);
        c->setObjectName(QStringLiteral("sube_") + anahtar);
        // The new value is the opposite of what the state holds, not of what the pill shows, so
        // the two cannot drift apart.
        connect(c, &SelectPill::clicked, this, [this, anahtar] {
            durum_.subeSec(anahtar, !durum_.seciliSubeler.contains(anahtar));
            guncelle();
        });
        subeCipleri_.insert(anahtar, c);
        akis->addWidget(c);
    }
    kart->duzen()->addWidget(cipler);
    auto *alanlar = new QVBoxLayout;
    alanlar->setSpacing(6);
    // Starts empty. guncelle() adds a section's field the first time it is needed.
    subeAlanlari_.insert(duzey.anahtar, alanlar);
    kart->duzen()->addLayout(alanlar);
    return kart;
}

QWidget *KelebekSinavFormu::salonKarti(const KelebekSalon &salon)
{
    auto *kart = new SecimKarti(12);
    kart->setObjectName(QStringLiteral("salon_") + salon.id);
    ortak::kaydaBagla(kart, QStringLiteral("salon"), salon.id);
    auto *s = new QHBoxLayout(kart);
    s->setContentsMargins(12, 8, 12, 8);
    auto *kutu = new QCheckBox(salon.ad + QStringLiteral("  (") + QString::number(salon.kapasite()) + QLatin1Char(')'),
                               kart);
    kutu->setObjectName(QStringLiteral("sec"));
    const QString id = salon.id;
    connect(kutu, &QCheckBox::clicked, this, [this, id](bool secili) {
        durum_.salonSec(id, secili);
        guncelle();
    });
    s->addWidget(kutu, 1);
    auto *sayi = new QComboBox(kart);
    sayi->setObjectName(QStringLiteral("gozetmenSayisi"));
    for (int i = 1; i <= 3; ++i)
        sayi->addItem(QString::number(i) + QStringLiteral(" göz."), i);
    // Nothing else on the form shows this number, so no guncelle() follows. Capturing `sayi` is
    // sound because it is the sender: its connection ends when it is destroyed.
    connect(sayi, &QComboBox::activated, this, [this, id, sayi](int i) {
        durum_.salonGozetmenAyarla(id, sayi->itemData(i).toLongLong());
    });
    // A card is as high ticked as unticked: a tick moves none below it.
    ortak::yeriniKoru(sayi);
    s->addWidget(sayi);
    // A card built late, when the box scrolls to it, missed the earlier calls of guncelle() and
    // takes its tick and count from the state here.
    salonKartiniGoster(kart, id);
    return kart;
}

// Works for cards made by salonKarti(): it looks up their two controls by name without a null
// check and casts the widget to SecimKarti.
void KelebekSinavFormu::salonKartiniGoster(QWidget *kart, const QString &id)
{
    const bool secili = durum_.salonSecili(id);
    kart->findChild<QCheckBox *>(QStringLiteral("sec"))->setChecked(secili);
    auto *sayi = kart->findChild<QComboBox *>(QStringLiteral("gozetmenSayisi"));
    sayi->setVisible(secili);
    // The entry is found by its data, not by position: 2 supervisors is entry 1. A number outside
    // 1 to 3 gives -1, which leaves the box with no entry shown.
    if (secili)
        sayi->setCurrentIndex(sayi->findData(int(durum_.salonGozetmeni(id))));
    static_cast<SecimKarti *>(kart)->setSecili(secili);
}

void KelebekSinavFormu::dersSaatleriniGoster()
{
    // Clearing and filling move the current index; the lock keeps those passing changes from being
    // signalled.
    const QSignalBlocker kilit(dersSaati_);
    dersSaati_->clear();
    dersSaati_->addItem(QStringLiteral("Elle"));
    const QList<DersSaatiAraligi> dersler = durum_.gununDersleri();
    // "Elle" stands at index 0, so period 1 lands at index 1, and each period's number is both its
    // index and its data.
    for (qsizetype i = 0; i < dersler.size(); ++i)
        dersSaati_->addItem(QString::number(i + 1) + QStringLiteral(". ders (") + dersler[i].bas + QLatin1Char(')'),
                            qint64(i + 1));
    const std::optional<qint64> gosterilen = durum_.gosterilenDersSaati();
    // Uses the number directly as the index: period 3 selects entry 3, and no period selects
    // "Elle". Leaving a period out of the list above would break this.
    dersSaati_->setCurrentIndex(gosterilen ? int(*gosterilen) : 0);
}

// Brings the widgets in line with `durum_`, `hata_` and `kaydediliyor_`. It may run after any
// change, as it works from the whole state and not from what changed. Besides showing, it makes
// the section fields on first need.
void KelebekSinavFormu::guncelle()
{
    // The mode is tested first because a new session has no source to read `yerlesti` from.
    yerlesimUyarisi_->setVisible(durum_.kip() == SinavFormuDurumu::Kip::duzenle && durum_.kaynak()->yerlesti);
    gun_->setText(durum_.tarihMetni());
    dersSaatleriniGoster();
    // setText() moves the cursor to the end and drops the undo history even when the text is the
    // same, so the field is written only when it differs.
    if (bas_->text() != durum_.bas)
        bas_->setText(durum_.bas);
    if (bit_->text() != durum_.bit)
        bit_->setText(durum_.bit);

    for (const SinavFormuDurumu::Duzey &duzey : durum_.duzeyler()) {
        const int secim = durum_.duzeySecimi(duzey);
        // 2 ticks the box, 1 shows it as partly chosen and anything else clears it.
        duzeyKutulari_[duzey.anahtar]->setCheckState(secim == 2 ? Qt::Checked
                                                                : (secim == 1 ? Qt::PartiallyChecked : Qt::Unchecked));
        const bool ayri = durum_.subeDersli.contains(duzey.anahtar);
        ortakDersEtiketleri_[duzey.anahtar]->setText(ayri ? QStringLiteral("Ortak ders") : QStringLiteral("Ders"));
        kipDugmeleri_[duzey.anahtar]->setText(ayri ? QStringLiteral("Tek ders") : QStringLiteral("Şubelere ayrı ders"));
        const QString ortak = durum_.ortakDers.value(duzey.anahtar);
        for (const KelebekSubesi &s : duzey.subeler) {
            const QString anahtar = SinavFormuDurumu::anahtar(s.birim, s.sinif);
            const bool secili = durum_.seciliSubeler.contains(anahtar);
            subeCipleri_[anahtar]->setSecili(secili);
            // value() gives null for a section without a field yet, and unlike operator[] it adds
            // no empty entry to the map.
            QLineEdit *alan = subeDersleri_.value(anahtar);
            // A field is made when its level has separate subjects and its section is chosen for
            // the first time. From then on it is hidden rather than removed, so what was typed is
            // back when the section is chosen again.
            if (ayri && secili && !alan) {
                // Has to come before the field is made, which takes its first text from
                // `subeDersi` as this call leaves it.
                durum_.subeAlaniAc(anahtar, duzey.anahtar);
                alan = new QLineEdit(durum_.subeDersi.value(anahtar));
                alan->setObjectName(QStringLiteral("subeDersi_") + anahtar);
                connect(alan, &QLineEdit::textEdited, this, [this, anahtar](const QString &m) {
                    durum_.subeDersi[anahtar] = m;
                });
                subeDersleri_.insert(anahtar, alan);
                auto *kap = etiketli(s.sinif + QStringLiteral(" dersi"), alan, nullptr);
                kap->setObjectName(QStringLiteral("alan_") + anahtar);
                // Fields are appended as they are made: with 9A and 9C chosen first and 9B later,
                // they stand as 9A, 9C, 9B.
                subeAlanlari_[duzey.anahtar]->addWidget(kap);
            }
            if (alan) {
                // Refreshed on each call, so an empty field shows the common subject as it is
                // typed now.
                alan->setPlaceholderText(ortak);
                alan->parentWidget()->setVisible(ayri && secili);
            }
        }
    }

    // Only the cards built so far; the others read the state when the box
    // scrolls to them.
    const QList<QWidget *> &kartlar = salonKartlari_->satirlar();
    for (qsizetype i = 0; i < kartlar.size(); ++i)
        salonKartiniGoster(kartlar[i], durum_.veri().salonlar[i].id);

    // Anything but "yok" counts as automatic, so one of the two pills is always selected.
    const bool otomatik = durum_.gozetmenAtama != QLatin1String("yok");
    otomatik_->setSecili(otomatik);
    atanmasin_->setSecili(!otomatik);
    atanmasinNotu_->setVisible(!otomatik);

    haric_->setText(QStringLiteral("Sınava girmeyecekler (") + QString::number(durum_.haricSayisi()) +
                    QLatin1Char(')'));
    // Without a chosen section there is nobody to leave out, so the picker stays closed.
    haric_->setEnabled(!durum_.seciliSubeler.isEmpty());
    const qint64 ogrenci = durum_.seciliOgrenci();
    const qint64 koltuk = durum_.kapasite();
    toplam_->setText(QString::number(ogrenci) + QStringLiteral(" öğrenci · ") + QString::number(koltuk) +
                     QStringLiteral(" koltuk"));
    // A colour of its own, not the theme's text colour.
    ortak::renkVer(toplam_, QColor::fromRgba(koltuk < ogrenci ? AppTheme::kirmizi : AppTheme::yesil));
    // The same test as the colour above: 240 students and 200 seats show red with this notice,
    // while 200 and 200 show green without it. The notice does not hold back kaydet().
    sigmiyor_->setVisible(koltuk < ogrenci);

    // kur() makes these two pills and the note together, so one test stands for the three.
    if (ayniYerler_) {
        ayniYerler_->setSecili(durum_.ayniYerler);
        yenidenDagit_->setSecili(!durum_.ayniYerler);
        yerlerNotu_->setText(durum_.ayniYerler
                                 ? QStringLiteral("Sınava artık girmeyenin yeri boş kalır; yeni gelenler ve özel durumu "
                                                  "değişenler boş koltuklara yerleşir.")
                                 : QStringLiteral("Sınav ekranında \"Yerleştir\"e basınca öğrenciler yeni yerlerine "
                                                  "dağıtılır."));
    }
    if (gozetmenKopyala_ && gozetmenKopyala_->isChecked() != durum_.gozetmenKopyala)
        gozetmenKopyala_->setChecked(durum_.gozetmenKopyala);

    // The text is replaced only while there is an error; otherwise hiding the box is enough.
    hataKutusu_->setVisible(hata_.has_value());
    if (hata_)
        hataKutusu_->setMetin(*hata_);
    kaydet_->setMesgul(kaydediliyor_);
}

void KelebekSinavFormu::gunSec(const QDate &gun)
{
    // The state takes the day first, because guncelle() then lists the periods of that day and
    // shows its date.
    durum_.tarihSec(gun);
    guncelle();
}

QCoro::Task<> KelebekSinavFormu::tarihSec()
{
    // The page may be closed while the date picker is open. The guarded pointer turns null then,
    // and a picker left without a choice changes nothing.
    QPointer<KelebekSinavFormu> ben = this;
    const std::optional<QDate> secilen =
        co_await tarih_secici::sec(this, durum_.ilkGun(), durum_.sonGun(), durum_.tarih());
    if (ben && secilen)
        ben->gunSec(*secilen);
}

QCoro::Task<> KelebekSinavFormu::programiYukle()
{
    QPointer<KelebekSinavFormu> ben = this;
    try {
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/okul/ders-programi")); };
        const Json yanit = co_await OturumKapsami::oku().istek(cagri);
        // Checked before the first use of a member after the wait, since the form may have been
        // destroyed while the timetable travelled.
        if (!ben)
            co_return;
        durum_.programiAl(yanit);
        // Only the lists change: the times stay as they are.
        dersSaatleriniGoster();
    } catch (...) {
        // Without periods the times are typed by hand.
    }
}

QCoro::Task<> KelebekSinavFormu::haricSec()
{
    // A second click while the students load would open a second picker.
    auto tutus = haricSeciliyor_.al();
    if (!tutus)
        co_return;
    QPointer<KelebekSinavFormu> ben = this;
    // The students are fetched on the first opening and kept in the state for later ones. If the
    // load gives no list, no picker opens.
    if (!durum_.ogrenciler) {
        const std::function<QCoro::Task<QList<KelebekOgrenci>>()> is = kelebek_ortak::ogrencileriAl;
        std::optional<QList<KelebekOgrenci>> liste = co_await kelebek_ortak::yukle(this, is);
        if (!ben || !liste)
            co_return;
        durum_.ogrenciler = std::move(*liste);
    }
    // Copied before the picker opens: the merge below needs the order that stood then, and the set
    // handed to the picker is built from this same list.
    const QStringList onceki = durum_.haric;
    const std::optional<QSet<QString>> secim =
        co_await OgrenciSecimi::ac(this, QStringLiteral("Sınava girmeyecek öğrenciler"), durum_.haricAdaylari(),
                                   QSet<QString>(onceki.begin(), onceki.end()), false);
    if (!ben || !secim)
        co_return;
    // Kept ids stay in their place, new ones follow in the list's order.
    QStringList yeni;
    for (const QString &id : onceki) {
        if (secim->contains(id))
            yeni.append(id);
    }
    // With C and A left out before and A and B picked now, the first loop keeps A, and this one
    // skips A as present and appends B. Without the second test A would stand twice.
    for (const KelebekOgrenci &o : *durum_.ogrenciler) {
        if (secim->contains(o.id) && !yeni.contains(o.id))
            yeni.append(o.id);
    }
    durum_.haric = yeni;
    guncelle();
}

// Marks the form busy, writes the session by PUT for an edit or POST otherwise, and fills a copy
// in a second request where one is due. The ways out that leave the form in use clear
// `kaydediliyor_`, as the button stays busy and later clicks are dropped while it is set.
QCoro::Task<> KelebekSinavFormu::kaydet()
{
    if (kaydediliyor_)
        co_return;
    QPointer<KelebekSinavFormu> ben = this;
    kaydediliyor_ = true;
    hata_.reset();
    guncelle();
    // Read from the state at each save: after acikKalir() has turned a new session into an edit,
    // the next save updates it instead of making a second one.
    const bool duzenle = durum_.kip() == SinavFormuDurumu::Kip::duzenle;
    const QString yol = duzenle ? kelebek_modeli::oturumYolu(durum_.kaynak()->id) : oturumlarYolu;
    // All that stood entered when the save went: entries made while it
    // travels are not in it.
    const auto gonderilen = std::make_shared<Json>(durum_.girilenler());
    std::optional<KelebekSinav> sonuc;
    if (duzenle) {
        // The whole session is written: a change another administrator made
        // since the form opened (a section removed, a room added) would come
        // undone, and a placement go with it. It goes the one way whole
        // records are written, which asks before it writes over such a change.
        // Saved over a colleague's change, the form goes as it stands then.
        const kelebek_ortak::YazmaYapici yazma = kelebek_ortak::putYapici(yol, [this, gonderilen] {
            *gonderilen = durum_.girilenler();
            return durum_.govde();
        });
        try {
            ButunKayit::Sonuc s = co_await kelebek_ortak::sorarakYaz(this, kayit_, yazma);
            if (!ben || s.tur == ButunKayit::Sonuc::gitti)
                co_return;
            // The form is to start over from the service's session: yenidenYukle() replaces the
            // entries and clears the busy mark itself.
            if (s.tur == ButunKayit::Sonuc::yenidenYuklendi) {
                yenidenYukle(KelebekSinav::json(s.json));
                co_return;
            }
            // The user gave the write up: the entries stay as they are and the button is freed for
            // another try.
            if (s.tur == ButunKayit::Sonuc::vazgecildi) {
                kaydediliyor_ = false;
                guncelle();
                co_return;
            }
            sonuc = KelebekSinav::json(s.json);
        } catch (...) {
            if (ben)
                hataGoster(std::current_exception());
            co_return;
        }
    } else {
        // The body is fixed here, in step with `gonderilen`; typing during the request changes
        // neither. The call holds its own copies of path and body, so it does not depend on the
        // form.
        const Json govde = durum_.govde();
        const kelebek_ortak::Cagri yaz = [yol, govde](ApiIstemcisi &api) {
            // The mark is a local of the call: it is in place when post() is called and goes when
            // the lambda returns.
            const ApiIstemcisi::YazmaIsareti yeni(api, YazmaTuru::gorulmeyen);
            return api.post(yol, govde);
        };
        sonuc = co_await sinavIstegi(yaz);
        // An empty result means sinavIstegi() has already shown the error and freed the button.
        if (!ben || !sonuc)
            co_return;
    }
    if (durum_.ikinciAdim()) {
        // These values are copied before the wait so that the summary describes what was asked
        // for, even if the user changes the choices meanwhile.
        const bool yerler = durum_.yerlerIstendi();
        const bool gozetmenler = durum_.gozetmenKopyala;
        const KelebekSinav kaynak = *durum_.kaynak();
        try {
            // The path needs the id from the first answer, so this request can go only after the
            // session has been created.
            const QString kaynaktan = kelebek_modeli::oturumYolu(sonuc->id) + QStringLiteral("/kaynaktan-al");
            const Json ikinci = durum_.ikinciAdimGovdesi();
            // Fills the exam just made; the source is copied as the service
            // has it.
            auto cagri = [kaynaktan, ikinci](ApiIstemcisi &api) { return api.post(kaynaktan, ikinci); };
            KelebekSinav kopya = KelebekSinav::json(co_await ButunKayit::gorulmedenYaz(OturumKapsami::oku(), cagri));
            if (ben)
                ortak::bildir(ben, kelebek_ekrani::kelebekKopyaOzeti(kaynak, kopya, gozetmenler, yerler));
            // The filled session replaces the first answer. If the second request fails, the first
            // answer stays in `sonuc`: that session exists, so the form still counts it as saved
            // and reports the failure as a notice.
            sonuc = std::move(kopya);
        } catch (...) {
            if (ben)
                ortak::bildir(ben, SinavFormuDurumu::ikinciAdimHatasi(yerler, api::hataMetni(std::current_exception())),
                              true);
        }
        if (!ben)
            co_return;
    }
    // Set before the page closes: the question on closing compares the entries with this value,
    // and equal entries raise none.
    kaydedilen_ = *gonderilen;
    // If a name was typed on while the request ran, the entries differ from those sent, and the
    // form stays open instead of losing them.
    if (durum_.girilenler() != *kaydedilen_) {
        acikKalir(std::move(*sonuc));
        co_return;
    }
    *sonuc_ = std::move(sonuc);
    // The result has to be in `sonuc_` by now, because ac() reads it once the page has closed.
    kapat();
}

void KelebekSinavFormu::acikKalir(KelebekSinav kayitli)
{
    // The form goes on as the form of the session saved (a new session is
    // not made twice), and hands it back however it is left.
    *sonuc_ = kayitli;
    kayit_.okumaYoluAyarla(kelebek_modeli::oturumYolu(kayitli.id));
    kayit_.ozuYuklendi(SinavFormuDurumu::yazilanlar(kayitli));
    // Comes after the path and digest above, since it moves the session away and they read from
    // it.
    durum_.kaydedildi(std::move(kayitli));
    setBaslik(QStringLiteral("Sınavı düzenle"));
    // Both copy widgets were made in the same mode, so the test on one covers the other.
    if (kopyaBolumu_) {
        kopyaUyarisi_->hide();
        kopyaBolumu_->hide();
    }
    kaydediliyor_ = false;
    guncelle();
    ortak::bildir(this, QStringLiteral("Sınav kaydedildi. Kaydederken yaptığınız değişiklikler henüz kaydedilmedi."));
}

// Runs a write that answers with a session. A failed request, or an exception while its answer is
// read, is shown on the form and returned as an empty value, so the caller only has to stop.
QCoro::Task<std::optional<KelebekSinav>> KelebekSinavFormu::sinavIstegi(kelebek_ortak::Cagri cagri)
{
    QPointer<KelebekSinavFormu> ben = this;
    try {
        co_return KelebekSinav::json(co_await OturumKapsami::oku().istek(cagri));
    } catch (...) {
        if (ben)
            hataGoster(std::current_exception());
    }
    co_return std::nullopt;
}

// Ends a save that failed: the mark and the message are set first because guncelle() shows both.
// It must be given the exception from within the catch block, where it is still current.
void KelebekSinavFormu::hataGoster(std::exception_ptr hata)
{
    kaydediliyor_ = false;
    hata_ = api::hataMetni(hata);
    guncelle();
}

// Starts the form over as an edit of the given session, without reopening the page. State, digest
// and marks are replaced first, then the widget maps are emptied, and only then are the widgets
// built and filled.
void KelebekSinavFormu::yenidenYukle(KelebekSinav taze)
{
    // The new state is built completely, with the data taken from the old one, before it is
    // assigned over it.
    durum_ = SinavFormuDurumu(durum_.veri(), std::move(taze), std::nullopt, bugun()());
    kayit_.ozuYuklendi(SinavFormuDurumu::yazilanlar(*durum_.kaynak()));
    kaydedilen_.reset();
    kaydediliyor_ = false;
    hata_.reset();
    duzeyKutulari_.clear();
    ortakDersler_.clear();
    ortakDersEtiketleri_.clear();
    kipDugmeleri_.clear();
    subeCipleri_.clear();
    subeAlanlari_.clear();
    // Matters most of these: guncelle() makes a section's field only when none is listed here, so
    // an entry left over would keep the rebuilt card without its field.
    subeDersleri_.clear();
    kur();
    guncelle();
    // The state is new, so the timetable is asked for again to fill the list of periods.
    programiYukle();
}

// Opens the form for a new session when both optionals are empty, for an edit or for a copy. The
// caller gets the saved session, or an empty value when the form was left without a save.
QCoro::Task<std::optional<KelebekSinav>> KelebekSinavFormu::ac(QWidget *baglam, KelebekVeri veri,
                                                               std::optional<KelebekSinav> duzenlenen,
                                                               std::optional<KelebekSinav> kopyalanan)
{
    auto *form = new KelebekSinavFormu(std::move(veri), std::move(duzenlenen), std::move(kopyalanan));
    // A share of the result is taken before the wait, so it can still be read if the form is gone
    // when the wait ends.
    const std::shared_ptr<std::optional<KelebekSinav>> sonuc = form->sonuc_;
    co_await BolumYigini::acVeBekle(baglam, form);
    co_return *sonuc;
}
