/*
 * Edits an ordered list of names that the service keeps as a whole: load, rename, add, delete,
 * switch, reorder, save. The rows and the drag handle only pass on a position; the editor changes
 * adlar_, marks it unsaved in degisiklik() and rebuilds the rows in insa(). yereller_ runs
 * parallel to adlar_ with a local key for each item, so the two must change together. kaydet()
 * sends a copy of the list, then yukle() reads it back and either replaces the editor's list or
 * merges the new ids into edits made meanwhile.
 */
#include "bilesenler/sirali_adlar.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/yonetim/sirali_ad_kimlikleri.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString siraTuru = QStringLiteral("application/x-kavrola-sira");
// Milliseconds a press must last to ask for deletion instead of renaming.
constexpr int uzunBasmaSuresi = 600;
constexpr int azamiAd = 40;

// The drag handle: a drag started here carries the row's position.
class Tutamak : public QLabel
{
public:
    Tutamak(int sira, QWidget *ebeveyn)
        : QLabel(QStringLiteral("⠿"), ebeveyn)
        , sira_(sira)
    {
        setObjectName(QStringLiteral("tutamak"));
        setCursor(Qt::OpenHandCursor);
        setFont(AppTheme::yazi(18));
    }

protected:
    // The handler leaves the press accepted, so it does not travel on to the row, where it would
    // start the long-press timer.
    void mousePressEvent(QMouseEvent *olay) override { bas_ = olay->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *olay) override
    {
        if (!(olay->buttons() & Qt::LeftButton)
            || (olay->position().toPoint() - bas_).manhattanLength() < QApplication::startDragDistance())
            return;
        auto *veri = new QMimeData;
        veri->setData(siraTuru, QByteArray::number(sira_));
        auto *surukle = new QDrag(this);
        surukle->setMimeData(veri);
        surukle->exec(Qt::MoveAction);
    }
    // Taking the release here keeps it from the row, whose release handler would open the rename
    // dialog.
    void mouseReleaseEvent(QMouseEvent *) override {}

private:
    int sira_;
    QPoint bas_;
};

} // namespace

// --- SiraliAdSatiri

SiraliAdSatiri::SiraliAdSatiri(SiraliAdlar *editor, int sira, const sirali_adlar::Ad &ad, bool cinsiyetli)
    : QFrame(editor)
    , editor_(editor)
    , sira_(sira)
    , uzun_(new QTimer(this))
{
    // A row is not updated after it is built. The position it holds and passes to its lambdas
    // stays right because insa() makes new rows whenever the list changes.
    setObjectName(QStringLiteral("sirali_ad_satiri"));
    setCursor(Qt::PointingHandCursor);
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(8, 6, 8, 6);
    d->addWidget(new Tutamak(sira, this));
    auto *orta = new QVBoxLayout;
    orta->setSpacing(2);
    QLabel *adEtiketi = ortak::etiket(ad.ad, AppTheme::yazi(15, 700),
                                      ad.aktif ? ortak::TemaRengi::yazi : ortak::TemaRengi::ikincilYazi, this);
    adEtiketi->setObjectName(QStringLiteral("ad"));
    if (!ad.aktif) {
        QFont f = adEtiketi->font();
        f.setStrikeOut(true);
        adEtiketi->setFont(f);
    }
    orta->addWidget(adEtiketi);
    if (cinsiyetli) {
        const std::optional<QString> degerler[] = {std::nullopt, QStringLiteral("K"), QStringLiteral("E")};
        // The index links three things: 1 is the segment "Kız", the value K and the object name
        // cinsiyet_K. A gender that is neither K nor E is shown as "Herkes".
        int secili = 0;
        for (int i = 0; i < 3; ++i) {
            if (ad.cinsiyet == degerler[i])
                secili = i;
        }
        auto *secim = new BolumluSecim({{QStringLiteral("Herkes"), 0}, {QStringLiteral("Kız"), 1}, {QStringLiteral("Erkek"), 2}},
                                       secili, this);
        for (int i = 0; i < 3; ++i)
            secim->dugme(i)->setObjectName(QStringLiteral("cinsiyet_") + degerler[i].value_or(QStringLiteral("herkes")));
        connect(secim, &BolumluSecim::secildi, editor_, [e = editor_, sira, degerler](int i) {
            e->cinsiyetAyarla(sira, degerler[i]);
        });
        auto *satir = new QHBoxLayout;
        satir->addWidget(secim);
        satir->addStretch();
        orta->addLayout(satir);
    }
    d->addLayout(orta, 1);
    auto *anahtar = new QCheckBox(this);
    anahtar->setObjectName(QStringLiteral("aktif"));
    anahtar->setChecked(ad.aktif);
    // clicked is not emitted by setChecked(), so filling in the row does not count as an edit.
    connect(anahtar, &QCheckBox::clicked, editor_, [e = editor_, sira](bool acik) { e->aktifAyarla(sira, acik); });
    d->addWidget(anahtar);

    uzun_->setSingleShot(true);
    uzun_->setInterval(uzunBasmaSuresi);
    // While a save runs the long press deletes nothing, yet uzunOldu_ is set all the same, so the
    // release that follows does not open the rename dialog.
    connect(uzun_, &QTimer::timeout, this, [this] {
        uzunOldu_ = true;
        if (!editor_->kaydediliyor())
            editor_->sil(sira_);
    });
}

void SiraliAdSatiri::mousePressEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return;
    uzunOldu_ = false;
    uzun_->start();
}

void SiraliAdSatiri::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return;
    // Released after 200 ms, the timer is stopped before it fires and the name is asked for; after
    // 700 ms it has fired at 600, and the release only clears the flag.
    uzun_->stop();
    if (!std::exchange(uzunOldu_, false))
        editor_->yenidenAdlandir(sira_);
}

// --- SiraliAdlar

SiraliAdlar *SiraliAdlar::kriterler(QWidget *ebeveyn)
{
    // The first path is the one yukle() reads, the second the one kaydet() writes; then come the
    // JSON key, the noun for buttons and messages, an example for the add dialog, and whether the
    // rows offer a gender.
    return new SiraliAdlar(QStringLiteral("/v1/kiyafet/kriterler"), QStringLiteral("/v1/yonetim/kiyafet/kriterler"),
                           QStringLiteral("kriterler"), QStringLiteral("kriter"), QStringLiteral("Makyaj"), true,
                           ebeveyn);
}

SiraliAdlar *SiraliAdlar::yoklamaTurleri(QWidget *ebeveyn)
{
    return new SiraliAdlar(QStringLiteral("/v1/pansiyon/turler"), QStringLiteral("/v1/yonetim/pansiyon/turler"),
                           QStringLiteral("turler"), QStringLiteral("yoklama"), QStringLiteral("Sabah kalkış"), false,
                           ebeveyn);
}

SiraliAdlar *SiraliAdlar::izinTurleri(QWidget *ebeveyn)
{
    return new SiraliAdlar(QStringLiteral("/v1/pansiyon/izin-turleri"),
                           QStringLiteral("/v1/yonetim/pansiyon/izin-turleri"), QStringLiteral("izin_turleri"),
                           QStringLiteral("izin türü"), QStringLiteral("Hastane"), false, ebeveyn);
}

// The parameters are moved into the members, so kayit_ is built from isim_, okumaYolu_ and
// anahtar_ instead. Members are initialised in the order of their declaration, so these three must
// be declared before kayit_.
SiraliAdlar::SiraliAdlar(QString okumaYolu, QString yazmaYolu, QString anahtar, QString isim, QString ornek,
                         bool cinsiyetli, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , okumaYolu_(std::move(okumaYolu))
    , yazmaYolu_(std::move(yazmaYolu))
    , anahtar_(std::move(anahtar))
    , isim_(std::move(isim))
    , ornek_(std::move(ornek))
    , cinsiyetli_(cinsiyetli)
    , kayit_(sirali_adlar::ilkHarfiBuyuk(isim_) + QStringLiteral(" listesi"), okumaYolu_,
             [anahtar = anahtar_, cinsiyetli](const Json &okunan) {
                 // The list as a save would send it again: the order shown,
                 // the names, the switches and, where it is chosen, the gender.
                 return sirali_adlar::govde(sirali_adlar::oku(okunan, anahtar), anahtar, cinsiyetli);
             })
{
    setObjectName(QStringLiteral("sirali_adlar_") + anahtar_);
    setAcceptDrops(true);
    KapanisSorusu::izle(this, [this] { return degisti_; });
    yigin_ = new QStackedLayout(this);

    yukleniyor_ = new QWidget(this);
    auto *yd = new QVBoxLayout(yukleniyor_);
    yd->addWidget(new NobetSaatiYukleniyor(48, std::nullopt, yukleniyor_), 0, Qt::AlignCenter);
    yigin_->addWidget(yukleniyor_);

    hataSayfasi_ = new QWidget(this);
    auto *hd = new QVBoxLayout(hataSayfasi_);
    hataKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, hataSayfasi_);
    hd->addWidget(hataKutusu_);
    auto *tekrar = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile, std::nullopt,
                                hataSayfasi_);
    tekrar->setObjectName(QStringLiteral("tekrar"));
    connect(tekrar, &QPushButton::clicked, this, [this] { yukle(); });
    hd->addWidget(tekrar, 0, Qt::AlignLeft);
    yigin_->addWidget(hataSayfasi_);

    listeSayfasi_ = new QWidget(this);
    auto *ld = new QVBoxLayout(listeSayfasi_);
    ld->setContentsMargins(0, 0, 0, 0);
    auto *kart = new Kart(listeSayfasi_, 16, 8);
    satirDuzeni_ = kart->duzen();
    satirDuzeni_->setSpacing(2);
    ld->addWidget(kart);
    auto *dugmeler = new QHBoxLayout;
    ekle_ = ortak::dugme(sirali_adlar::ilkHarfiBuyuk(isim_) + QStringLiteral(" ekle"), DugmeRolu::cerceveli, Ikon::arti,
                         std::nullopt, listeSayfasi_);
    ekle_->setObjectName(QStringLiteral("ekle"));
    kaydet_ = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, Ikon::onay, std::nullopt, listeSayfasi_);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(ekle_, &QPushButton::clicked, this, [this] { ekle(); });
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    dugmeler->addWidget(ekle_, 1);
    dugmeler->addWidget(kaydet_, 1);
    ld->addLayout(dugmeler);
    yigin_->addWidget(listeSayfasi_);

    // With no list and no error yet, insa() puts up the loading page; yukle() then starts the
    // request and calls insa() again when it has an answer or an error.
    insa();
    yukle();
}

QList<SiraliAdSatiri *> SiraliAdlar::satirlar() const
{
    return ortak::duzendekiler<SiraliAdSatiri>(satirDuzeni_);
}

void SiraliAdlar::insa()
{
    // The page takes the editor's new height before control returns: a busy
    // machine may paint or measure it first, with the rows crushed into the
    // height of the loading view.
    const auto yerlesir = qScopeGuard([this] {
        if (isVisible())
            uzun_liste::yerlestir(this);
    });
    // adlar_ decides first: an error page is shown only while there is no list. When a later load
    // fails, the rows and the user's edits stay on the screen.
    if (!adlar_) {
        if (hata_) {
            hataKutusu_->setMetin(*hata_);
            yigin_->setCurrentWidget(hataSayfasi_);
        } else {
            yigin_->setCurrentWidget(yukleniyor_);
        }
        return;
    }
    ortak::duzeniBosalt(satirDuzeni_);
    for (int i = 0; i < adlar_->size(); ++i)
        satirDuzeni_->addWidget(new SiraliAdSatiri(this, i, (*adlar_)[i], cinsiyetli_));
    // Saving is barred while a save runs, but adding, renaming and moving go on, since kaydet()
    // sends a copy of the list.
    kaydet_->setEnabled(degisti_ && !kaydediliyor_);
    kaydet_->setText(kaydediliyor_ ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Kaydet"));
    yigin_->setCurrentWidget(listeSayfasi_);
}

void SiraliAdlar::degisiklik()
{
    degisti_ = true;
    insa();
}

void SiraliAdlar::listeyiAl(QList<sirali_adlar::Ad> adlar)
{
    // The key counter only goes up: standing at 3, it gives a list of three the keys 4, 5 and 6. A
    // key remembered from a list since replaced therefore matches nothing here. The caller still
    // has to run insa().
    yereller_.clear();
    for (qsizetype i = 0; i < adlar.size(); ++i)
        yereller_.append(++sonYerel_);
    adlar_ = std::move(adlar);
}

QCoro::Task<> SiraliAdlar::yukle()
{
    return yukle(std::nullopt);
}

QCoro::Task<> SiraliAdlar::yukle(std::optional<Gonderilen> kaydedilen)
{
    // The editor may be destroyed while the request travels. Path and key are copied for that
    // reason, and after the wait the members are reached only through ben, once it is checked.
    QPointer<SiraliAdlar> ben(this);
    const QString yol = okumaYolu_;
    const QString anahtar = anahtar_;
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        const Json cevap = co_await oturum.istek(cagri);
        QList<sirali_adlar::Ad> adlar = sirali_adlar::oku(cevap, anahtar);
        if (!ben)
            co_return;
        // A list equal to what was sent means nothing was edited during the save, so the service's
        // list, ids included, can replace it. A plain load passes no kaydedilen and replaces
        // whatever is there.
        if (kaydedilen && ben->adlar_ && *ben->adlar_ != kaydedilen->adlar) {
            ben->kayittanSonraAl(adlar, *kaydedilen);
        } else {
            ben->listeyiAl(std::move(adlar));
            ben->kayit_.yuklendi(cevap);
            ben->degisti_ = false;
        }
        ben->hata_.reset();
        ben->insa();
    } catch (const std::exception &h) {
        if (ben) {
            ben->hata_ = api::hataMetni(h);
            ben->insa();
        }
    }
}

void SiraliAdlar::kayittanSonraAl(const QList<sirali_adlar::Ad> &okunan, const Gonderilen &kaydedilen)
{
    // The user went on editing while the save travelled: the list stays as
    // the user left it, unsaved. The items the save added take the ids the
    // service gave them, so the next save does not add them again.
    QList<sirali_adlar::Ad> yazilan = kaydedilen.adlar;
    const QMap<qsizetype, QString> kimlikler = sirali_adlar::verilenKimlikler(kaydedilen.adlar, okunan);
    for (auto it = kimlikler.cbegin(); it != kimlikler.cend(); ++it) {
        yazilan[it.key()].id = it.value();
        // Say A and B were sent with keys 5 and 6, B being new, and the user has since put C in
        // front: the keys now read 7, 5, 6. Key 6 is found at position 2, so B gets its id there.
        // If B was deleted meanwhile the search gives -1, and only the sent copy takes the id.
        if (const qsizetype yer = yereller_.indexOf(kaydedilen.yereller[it.key()]); yer >= 0)
            (*adlar_)[yer].id = it.value();
    }
    degisti_ = true;
    // The edits stand on what the save wrote. Should the service hold
    // anything else (a colleague saved in between), the next save asks.
    if (std::all_of(yazilan.cbegin(), yazilan.cend(), [](const sirali_adlar::Ad &a) { return a.id.has_value(); }))
        kayit_.yuklendi(sirali_adlar::govde(yazilan, anahtar_, cinsiyetli_));
    else
        kayit_.unut();
}

QCoro::Task<std::optional<QString>> SiraliAdlar::adSor(QString baslik, QString ilk)
{
    QPointer<QDialog> pencere = new QDialog(window());
    pencere->setObjectName(QStringLiteral("ad_sor"));
    pencere->setWindowTitle(baslik);
    pencere->setMinimumWidth(380);
    auto *d = new QVBoxLayout(pencere);
    d->setContentsMargins(24, 22, 24, 18);
    d->addWidget(ortak::etiket(baslik, AppTheme::yazi(17, 700), ortak::TemaRengi::yazi, pencere));
    auto *alan = new QLineEdit(ilk, pencere);
    alan->setMaxLength(azamiAd);
    // The first letter of the name in Turkish capitals, as typed.
    connect(alan, &QLineEdit::textEdited, alan, [alan](const QString &metin) {
        // setText() emits textChanged but not textEdited: the counter follows, and this handler
        // does not call itself.
        if (!metin.isEmpty() && metin.size() == 1) {
            const QString buyuk = sirali_adlar::ilkHarfiBuyuk(metin);
            if (buyuk != metin)
                alan->setText(buyuk);
        }
    });
    auto *sayac = ortak::etiket(QString(), AppTheme::yazi(11), ortak::TemaRengi::ikincilYazi, pencere);
    sayac->setAlignment(Qt::AlignRight);
    const auto sayacYaz = [sayac](const QString &m) { sayac->setText(QStringLiteral("%1/%2").arg(m.size()).arg(azamiAd)); };
    connect(alan, &QLineEdit::textChanged, sayac, sayacYaz);
    sayacYaz(ilk);
    d->addWidget(alan);
    d->addWidget(sayac);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, pencere);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    auto *tamam = ortak::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil, std::nullopt, std::nullopt, pencere);
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setDefault(true);
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(tamam);
    d->addLayout(dugmeler);
    connect(vazgec, &QPushButton::clicked, pencere, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, pencere, &QDialog::accept);
    alan->setFocus();
    // The field is read before the dialog goes, so it is not deleted on closing.
    const int sonuc = co_await ortak::pencereSonucu(pencere);
    // The dialog is a child of the editor's window; if that was destroyed during the wait, alan
    // went with it and must not be read.
    if (!pencere)
        co_return std::nullopt;
    // A name of spaces only becomes empty here and counts as cancelled.
    const QString metin = alan->text().trimmed();
    pencere->deleteLater();
    if (sonuc != QDialog::Accepted || metin.isEmpty())
        co_return std::nullopt;
    co_return metin;
}

QCoro::Task<> SiraliAdlar::yenidenAdlandir(int sira)
{
    QPointer<SiraliAdlar> ben(this);
    if (!adlar_ || sira < 0 || sira >= adlar_->size())
        co_return;
    const QString eski = (*adlar_)[sira].ad;
    const std::optional<QString> yeni = co_await adSor(QStringLiteral("Adı"), eski);
    // The list may have been reloaded meanwhile: rename the item only when
    // it is still where it was.
    if (!ben || !yeni || !ben->adlar_ || sira >= ben->adlar_->size() || (*ben->adlar_)[sira].ad != eski)
        co_return;
    (*ben->adlar_)[sira].ad = *yeni;
    ben->degisiklik();
}

QCoro::Task<> SiraliAdlar::ekle()
{
    QPointer<SiraliAdlar> ben(this);
    const std::optional<QString> ad =
        co_await adSor(QStringLiteral("Yeni ") + isim_ + QStringLiteral(" (ör. ") + ornek_ + QLatin1Char(')'));
    if (!ben || !ad || !ben->adlar_)
        co_return;
    if (sirali_adlar::adVar(*ben->adlar_, *ad)) {
        ortak::bildir(ben, QLatin1Char('"') + *ad + QStringLiteral("\" zaten listede."), true);
        co_return;
    }
    sirali_adlar::Ad yeni;
    yeni.ad = *ad;
    if (ben->cinsiyetli_)
        yeni.cinsiyet = sirali_adlar::kriterCinsiyetTahmini(*ad);
    // Both lists get their entry at the same position. The item has no id yet; the load after a
    // save brings it.
    const qsizetype yer = sirali_adlar::eklemeYeri(*ben->adlar_);
    ben->adlar_->insert(yer, yeni);
    ben->yereller_.insert(yer, ++ben->sonYerel_);
    ben->degisiklik();
}

QCoro::Task<> SiraliAdlar::sil(int sira)
{
    QPointer<SiraliAdlar> ben(this);
    if (!adlar_ || sira < 0 || sira >= adlar_->size())
        co_return;
    const sirali_adlar::Ad ad = (*adlar_)[sira];
    // Counts the switched-on items that would remain. With two on, deleting one leaves 2 - 1 = 1
    // and may go on; deleting the only one on leaves 0 and is refused. An item that is switched
    // off subtracts nothing.
    if (sirali_adlar::aktifSayisi(*adlar_) - (ad.aktif ? 1 : 0) < 1) {
        ortak::bildir(this, QStringLiteral("En az bir ") + isim_ + QStringLiteral(" açık kalmalı; önce başka bir ") + isim_
                                + QStringLiteral(" ekleyin."),
                      true);
        co_return;
    }
    const QString metin = ad.id ? QStringLiteral("Yeni kayıtlarda artık çıkmaz. Daha önce kullanıldıysa eski kayıtlarda "
                                                 "ve raporlarda adı görünmeye devam eder.")
                                : QStringLiteral("Henüz kaydedilmemiş ") + isim_ + QStringLiteral(" listeden çıkarılacak.");
    const bool evet = co_await ortak::sor(this, QLatin1Char('"') + ad.ad + QStringLiteral("\" silinsin mi?"), metin,
                                          QStringLiteral("Vazgeç"), QStringLiteral("Sil"), std::nullopt,
                                          QColor::fromRgba(AppTheme::kirmizi));
    if (!evet || !ben || !ben->adlar_)
        co_return;
    // The item is found again by value: the list may have changed meanwhile.
    const qsizetype yer = ben->adlar_->indexOf(ad);
    if (yer < 0)
        co_return;
    ben->adlar_->removeAt(yer);
    ben->yereller_.removeAt(yer);
    ben->degisiklik();
    // The deletion is saved at once, together with other unsaved edits, as the whole list is sent.
    // If a save is already running, kaydet() returns without sending and the deletion stays marked
    // as unsaved.
    co_await ben->kaydet();
}

QCoro::Task<> SiraliAdlar::kaydet()
{
    QPointer<SiraliAdlar> ben(this);
    if (!adlar_ || kaydediliyor_)
        co_return;
    if (sirali_adlar::aktifSayisi(*adlar_) == 0) {
        ortak::bildir(this, QStringLiteral("En az bir ") + isim_ + QStringLiteral(" açık olmalı."), true);
        co_return;
    }
    // The list as it stands at the press is what goes; what the user does
    // while it travels stays to be saved.
    const Gonderilen gonderilen{*adlar_, yereller_};
    // Set before the first wait, so a second call finds it and returns; insa() then disables the
    // button.
    kaydediliyor_ = true;
    insa();
    try {
        const QString yol = yazmaYolu_;
        const QString anahtar = anahtar_;
        const bool cinsiyetli = cinsiyetli_;
        const QList<sirali_adlar::Ad> adlar = gonderilen.adlar;
        // The request works from copies of its own and touches no member, so it does not depend on
        // the editor still being there.
        const ButunKayit::Yazma yaz = [yol, adlar, anahtar, cinsiyetli](ApiIstemcisi &api) {
            return api.put(yol, sirali_adlar::govde(adlar, anahtar, cinsiyetli));
        };
        const ButunKayit::Sonuc sonuc = co_await ortak::butunKaydiYaz(this, kayit_, yaz);
        if (ben && sonuc.tur == ButunKayit::Sonuc::yazildi) {
            ortak::bildir(ben, QStringLiteral("Kaydedildi."));
            // What the service holds now is known once it is loaded again;
            // until then the next save asks. The save lasts until then: a
            // second one meanwhile would send the new items without their
            // ids.
            ben->kayit_.unut();
            // The sent copy goes along so that yukle() can tell edits made during the save from
            // the list that was written.
            co_await ben->yukle(gonderilen);
        } else if (ben && sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi) {
            // The service's list in place of the edits; nothing was written.
            ben->listeyiAl(sirali_adlar::oku(sonuc.json, ben->anahtar_));
            ben->degisti_ = false;
        }
    } catch (const std::exception &h) {
        // degisti_ is left as it was, so the list still counts as unsaved and can be sent again.
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben) {
        // Reached after a failure as well; without it the save button would stay disabled.
        ben->kaydediliyor_ = false;
        ben->insa();
    }
}

void SiraliAdlar::tasi(int a, int b)
{
    // b is a gap between rows, not a row: it may equal the size, which means after the last one.
    if (!adlar_ || a < 0 || a >= adlar_->size() || b < 0 || b > adlar_->size())
        return;
    sirali_adlar::tasi(*adlar_, a, b);
    // Taking the item out shifts the later ones up by one. Moving row 0 to gap 2 in a list of
    // three ends at index 1; moving row 2 to gap 0 ends at 0.
    yereller_.move(a, a < b ? b - 1 : b);
    degisiklik();
}

void SiraliAdlar::aktifAyarla(int sira, bool aktif)
{
    // Switching off the last item that is on is allowed here; kaydet() refuses a list with none
    // on.
    if (!adlar_ || sira < 0 || sira >= adlar_->size())
        return;
    (*adlar_)[sira].aktif = aktif;
    degisiklik();
}

void SiraliAdlar::cinsiyetAyarla(int sira, std::optional<QString> cinsiyet)
{
    if (!adlar_ || sira < 0 || sira >= adlar_->size())
        return;
    (*adlar_)[sira].cinsiyet = std::move(cinsiyet);
    degisiklik();
}

void SiraliAdlar::dragEnterEvent(QDragEnterEvent *olay)
{
    if (olay->mimeData()->hasFormat(siraTuru))
        olay->acceptProposedAction();
}

void SiraliAdlar::dragMoveEvent(QDragMoveEvent *olay)
{
    if (olay->mimeData()->hasFormat(siraTuru))
        olay->acceptProposedAction();
}

void SiraliAdlar::dropEvent(QDropEvent *olay)
{
    bool tamam = false;
    // Without the format data() is empty and toInt() reports failure, so such a drop moves
    // nothing.
    const int a = olay->mimeData()->data(siraTuru).toInt(&tamam);
    if (!tamam)
        return;
    // The drop goes before the first row whose middle lies below it.
    int b = 0;
    // With three rows, a drop between the middles of the second and third passes two of them and
    // gives b = 2. A drop above the first middle gives 0, one below the last gives 3. mapTo()
    // brings the middles into the editor's coordinates, those of the drop.
    for (SiraliAdSatiri *s : satirlar()) {
        const QPoint orta = s->mapTo(this, s->rect().center());
        if (olay->position().y() > orta.y())
            b = s->sira() + 1;
    }
    olay->acceptProposedAction();
    tasi(a, b);
}
