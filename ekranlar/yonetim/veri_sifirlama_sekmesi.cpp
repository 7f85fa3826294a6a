/*
 * Builds the tab that empties student lists and permanently deletes records, with the dialog that
 * guards a deletion. kur lays out the buttons for the current session, and a click starts
 * listeBosalt or kaliciSil. Emptying hands the question and the write to a flow of
 * ogrenciler_ekrani; a deletion takes the password from the dialog and sends its request through
 * istek. Both paths share mesgul_, which mesgulAyarla mirrors in the progress line and the
 * buttons. These are coroutines, so after a wait they touch the tab only if a QPointer shows that
 * it still exists.
 */
#include "ekranlar/yonetim/veri_sifirlama_sekmesi.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/yonetim/hesaplar.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/ogrenciler/ogrenci_akislari.h"
#include "ekranlar/yonetim/yonetim_ekrani.h"
#include "theme/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using tema_renk::kehribar;
using tema_renk::kirmizi;

// Every button of the tab: full width, at least 52 high, icon and bold text
// in its colour inside a border of that colour.
QPushButton *sifirlamaDugmesi(const QString &metin, Ikon ikon, const QColor &renk, QWidget *ebeveyn)
{
    QPushButton *d = ortak::dugme(metin, DugmeRolu::cerceveli, ikon, renk, ebeveyn);
    // setStyleSheet replaces the whole sheet, so the extra rules are appended to the one
    // ortak::dugme set; otherwise the colour and border would be lost.
    d->setStyleSheet(d->styleSheet()
                     + QStringLiteral("QPushButton { min-height: 52px; font-weight: 700; text-align: left;"
                                      " padding-left: 18px; }"));
    return d;
}

} // namespace

// --- KaliciSilPenceresi

KaliciSilPenceresi::KaliciSilPenceresi(QWidget *ebeveyn, const QString &baslik, const QString &metin)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("kaliciSil"), baslik);
    d->addWidget(parca::yazi(metin, 13.5, 400, this));
    d->addWidget(parca::yazi(QStringLiteral("Bu işlem geri alınamaz. Onaylamak için büyük harflerle SİL yazın:"), 13.5,
                             600, this));
    onay_ = new QLineEdit(this);
    onay_->setObjectName(QStringLiteral("onayKelimesi"));
    // Only a hint to input methods: a hardware keyboard can still type lower case, so guncelle
    // judges the text itself.
    onay_->setInputMethodHints(Qt::ImhUppercaseOnly);
    d->addWidget(onay_);
    d->addWidget(parca::yazi(QStringLiteral("Şifreniz:"), 13.5, 600, this));
    sifre_ = new SifreAlani(QStringLiteral("Şifreniz"), this);
    sifre_->setObjectName(QStringLiteral("sifre"));
    d->addWidget(sifre_);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    sil_ = parca::yazilanlaOnay(this, eylemler, QStringLiteral("Kalıcı olarak sil"), Ikon::cop, kirmizi);
    connect(onay_, &QLineEdit::textChanged, this, &KaliciSilPenceresi::guncelle);
    connect(sifre_, &QLineEdit::textChanged, this, &KaliciSilPenceresi::guncelle);
    // Neither field has sent textChanged yet, so this first call sets the button's state for two
    // empty fields.
    guncelle();
    onay_->setFocus();
}

void KaliciSilPenceresi::guncelle()
{
    // The password is tested only for being non-empty; "SİL" with an empty password leaves the
    // button disabled. Whether it is the right one shows only when the request is answered.
    sil_->setEnabled(hesaplar::silmeOnaylandi(onay_->text()) && !sifre_->text().isEmpty());
}

// --- VeriSifirlamaSekmesi

VeriSifirlamaSekmesi::VeriSifirlamaSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    cizgi_ = parca::mesgulCizgisi(2, this);
    cizgi_->hide();
    dis->addWidget(cizgi_);
    dis->addWidget(parca::kaydirmaSutunu(760, QMargins(24, 16, 24, 24), sutun_));
    // The stretch stays last: kur inserts the content at index 0, above it, which keeps short
    // content at the top.
    sutun_->addStretch();
    // kur is also handed over as a callback, so it has to stand being run again on a tab that is
    // already built.
    OturumKapsami::of(this, [this] { kur(); });
    kur();
}

// Replaces the whole content instead of updating it, so pointers to buttons taken before a call
// must not be kept past it.
void VeriSifirlamaSekmesi::kur()
{
    if (icerik_) {
        sutun_->removeWidget(icerik_);
        // deleteLater keeps the old content alive until control is back in the event loop, in case
        // one of its own buttons is still handling a click.
        icerik_->deleteLater();
    }
    // These pointers belong to the content just dropped and would dangle.
    dugmeler_.clear();
    icerik_ = new QWidget;
    auto *d = new QVBoxLayout(icerik_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    sutun_->insertWidget(0, icerik_);

    d->addWidget(parca::yazi(QStringLiteral("Listeleri boşalt (yıl sonu)"), 17, 800, icerik_));
    d->addWidget(parca::ipucu(QStringLiteral("Öğrenciler yalnızca listeden çıkar; geçmiş kayıtları raporlarda kalır."),
                              12.5, icerik_));
    for (const QString &anahtar : yonetim_ekrani::acikListeler(OturumKapsami::oku())) {
        const QString etiket = yonetim_ekrani::listeEtiketi(anahtar);
        QPushButton *b = sifirlamaDugmesi(etiket + QStringLiteral(" listesini boşalt"), Ikon::liste, kehribar, icerik_);
        // The key and the label are captured by value, as the loop variables are gone by the time
        // of the click.
        connect(b, &QPushButton::clicked, this, [this, anahtar, etiket] { listeBosalt(anahtar, etiket); });
        ortak::sirasiGelinceBas(b);
        d->addWidget(b);
        dugmeler_.append(b);
    }
    d->addWidget(ortak::ayrac(icerik_));
    d->addWidget(parca::yazi(QStringLiteral("Kalıcı silme"), 17, 800, icerik_));
    d->addWidget(parca::ipucu(QStringLiteral("Silinen kayıtlar geri getirilemez ve raporlardan da çıkar. Her biri yazılı "
                                             "onay ister."),
                              12.5, icerik_));
    // The session may have no profile; silmeler then gets a null school.
    const auto &profil = OturumKapsami::oku().profil();
    const QList<veri_sifirlama::Silme> silmeler = veri_sifirlama::silmeler(profil ? &profil->okul : nullptr);
    for (qsizetype i = 0; i < silmeler.size(); ++i) {
        const veri_sifirlama::Silme &s = silmeler[i];
        // The last one takes everything: its bin is crossed out.
        QPushButton *b = sifirlamaDugmesi(s.dugme, i + 1 == silmeler.size() ? Ikon::kaliciSil : Ikon::cop, kirmizi,
                                          icerik_);
        connect(b, &QPushButton::clicked, this, [this, s] { kaliciSil(s); });
        ortak::sirasiGelinceBas(b);
        d->addWidget(b);
        dugmeler_.append(b);
    }
    d->addWidget(new BilgiKutusu(QStringLiteral("İşlem kayıtları denetim için tutulur; okul yöneticisi tarafından "
                                                "silinemez."),
                                 kehribar, Ikon::bilgi, icerik_));
    // New buttons start enabled. A rebuild while a request runs must disable them again, so the
    // current state is applied once more.
    mesgulAyarla(mesgul_);
}

// Finds a button by its full text, for example a list's label followed by " listesini boşalt";
// null when none matches.
QPushButton *VeriSifirlamaSekmesi::dugme(const QString &metin) const
{
    for (QPushButton *b : dugmeler_) {
        if (b->text() == metin)
            return b;
    }
    return nullptr;
}

void VeriSifirlamaSekmesi::mesgulAyarla(bool mesgul)
{
    mesgul_ = mesgul;
    cizgi_->setVisible(mesgul);
    for (QPushButton *b : std::as_const(dugmeler_))
        b->setEnabled(!mesgul);
}

// The strings are taken by value, since the coroutine outlives the click that started it.
QCoro::Task<> VeriSifirlamaSekmesi::listeBosalt(QString liste, QString etiket)
{
    if (mesgul_)
        co_return;
    QPointer<VeriSifirlamaSekmesi> ben(this);
    // The students on the list when the question stood are read again
    // before the write.
    const std::function<QString(qsizetype)> metin = [](qsizetype) {
        return QStringLiteral("Öğrenciler bu listeden çıkarılır. Geçmiş ihlal ve yoklama kayıtları silinmez, raporlarda "
                              "kalır. Yeni yılın listesini sonra Excel ile yükleyebilirsiniz.");
    };
    // Named: GCC 12 destroys a temporary made inside co_await twice.
    const std::function<void()> yaziliyor = [ben] {
        if (ben)
            ben->mesgulAyarla(true);
    };
    const QString baslik = etiket + QStringLiteral(" listesini boşalt");
    try {
        const std::optional<Json> cevap =
            co_await ogrenciler_ekrani::listeBosaltAkisi(this, OturumKapsami::oku(), liste, baslik, metin, yaziliyor);
        // Without an answer nothing was reported back, so no message is shown.
        if (ben && cevap)
            ortak::bildir(ben, veri_sifirlama::bosaltmaBildirimi(*cevap, etiket));
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    // Stands after the try block so that success, an error and a flow that ended early all leave
    // the tab usable.
    if (ben)
        ben->mesgulAyarla(false);
}

QCoro::Task<> VeriSifirlamaSekmesi::kaliciSil(veri_sifirlama::Silme silme)
{
    if (mesgul_)
        co_return;
    QPointer<VeriSifirlamaSekmesi> ben(this);
    // The dialog is a child of the window and can go with it during the wait, which is why
    // `pencere` is tested before each use below.
    SahipliPencere<KaliciSilPenceresi> pencere(new KaliciSilPenceresi(window(), silme.baslik, silme.metin));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    // The password is taken however the dialog closed, and its field emptied
    // before the dialog goes.
    const QString sifre = pencere ? pencere->sifreAlani()->text() : QString();
    if (pencere)
        pencere->sifreAlani()->clear();
    if (!ben || sonuc != QDialog::Accepted)
        co_return;
    // The typed word is not read back: the body carries the fixed "SİL", and the dialog's button
    // was enabled only after that check.
    const Json govde{{"ne", silme.ne.toStdString()}, {"onay", "SİL"}, {"sifre", sifre.toStdString()}};
    const Cagri cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/veri/sil"), govde); };
    const std::function<QString(const Json &)> bildirim = [](const Json &cevap) -> QString {
        // find is used because operator[] on a const object needs the key to exist. A count of 12
        // reads "12 kayıt kalıcı olarak silindi."; without the key the text starts with "null".
        const auto it = cevap.find("silinen");
        return (it == cevap.end() ? QStringLiteral("null") : gunun_akisi::metin(*it))
            + QStringLiteral(" kayıt kalıcı olarak silindi.");
    };
    co_await ben->istek(cagri, bildirim);
}

// Does not test mesgul_ itself; that is left to the caller. The message is built inside the try
// block, so an exception from `bildirim` is reported like a failed request.
QCoro::Task<> VeriSifirlamaSekmesi::istek(Cagri cagri, std::function<QString(const Json &)> bildirim)
{
    QPointer<VeriSifirlamaSekmesi> ben(this);
    mesgulAyarla(true);
    Oturum &oturum = OturumKapsami::oku();
    try {
        const Json cevap = co_await oturum.istek(cagri);
        if (ben)
            ortak::bildir(ben, bildirim(cevap));
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben)
        ben->mesgulAyarla(false);
}
