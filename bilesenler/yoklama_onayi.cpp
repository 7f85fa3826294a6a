#include "bilesenler/yoklama_onayi.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "theme/app_theme.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

using tema_renk::yesil;
using tema_renk::kehribar;

} // namespace

YoklamaOnayKarti::YoklamaOnayKarti(QString is, QString etiket, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , is_(std::move(is))
    , etiket_(std::move(etiket))
{
    setObjectName(QStringLiteral("yoklama_onayi_") + is_);
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(18, 14, 18, 14);
    d->setSpacing(14);
    ikon_ = new QLabel(this);
    d->addWidget(ikon_, 0, Qt::AlignVCenter);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    baslik_ = ortak::etiket(QString(), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, this);
    baslik_->setObjectName(QStringLiteral("baslik"));
    baslik_->setWordWrap(true);
    ipucu_ = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
    ipucu_->setObjectName(QStringLiteral("ipucu"));
    ipucu_->setWordWrap(true);
    // The two lines stay together in the middle of the card, which keeps
    // the button's height after the button has gone.
    metinler->addStretch();
    metinler->addWidget(baslik_);
    metinler->addWidget(ipucu_);
    metinler->addStretch();
    d->addLayout(metinler, 1);
    dugme_ = new QPushButton(QStringLiteral("Yoklama tamam"), this);
    dugme_->setObjectName(QStringLiteral("yoklama_tamam"));
    dugme_->setStyleSheet(QStringLiteral("QPushButton { padding: 8px 14px; border-radius: 10px; }"));
    ortak::rolVer(dugme_, DugmeRolu::birincil, yesil);
    connect(dugme_, &QPushButton::clicked, this, [this] { onayla(); });
    // Gone once the job is done, but its room stays: the first mark of a
    // roll call must not pull the list under the card up under the pointer.
    ortak::yeriniKoru(dugme_);
    d->addWidget(dugme_, 0, Qt::AlignVCenter);

    TazelenirAyarlari ayar;
    ayar.tazelenebilir = [this] { return !kaydediliyor_; };
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yenile(); }, ayar);
    insa();
    yenile();
}

bool YoklamaOnayKarti::yapildi() const
{
    if (!cevap_ || !cevap_->is_object())
        return false;
    const auto it = cevap_->find("yapildi");
    return it != cevap_->end() && it->is_boolean() && it->get<bool>();
}

QString YoklamaOnayKarti::baslikMetni() const
{
    return etiket_ + (yapildi() ? QStringLiteral(" yapıldı") : QStringLiteral(" henüz yapılmadı"));
}

QString YoklamaOnayKarti::ipucuMetni() const
{
    const Json *kim = cevap_ && cevap_->is_object() ? json_okuma::alan(*cevap_, "kim") : nullptr;
    if (!kim)
        return yapildi() ? QStringLiteral("Öğrenci işaretlendi; yoklama alınmış sayılır.")
                         : QStringLiteral("Hiç öğrenci gelmediyse / yemediyse yoklamayı bitirince işaretleyin; "
                                          "hatırlatma gitmez.");
    QString metin = QStringLiteral("Onaylayan: ") + json_okuma::metinHali(*kim);
    const Json *zaman = json_okuma::alan(*cevap_, "zaman");
    if (zaman && zaman->is_string()) {
        const QDateTime an = QDateTime::fromString(QString::fromStdString(zaman->get<std::string>()), Qt::ISODateWithMs);
        if (an.isValid())
            metin += QStringLiteral(", ") + an.toLocalTime().toString(QStringLiteral("HH:mm"));
    }
    return metin;
}

QCoro::Task<> YoklamaOnayKarti::yenile()
{
    QPointer<YoklamaOnayKarti> ben(this);
    const int no = ++yuklemeNo_;
    try {
        const QString yol = QStringLiteral("/v1/yoklama-onayi?is=") + is_;
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        Json cevap = co_await OturumKapsami::oku().istek(cagri);
        if (!ben || ben->yuklemeNo_ != no)
            co_return;
        ben->cevap_ = std::move(cevap);
        ben->insa();
    } catch (...) {
    }
}

QCoro::Task<> YoklamaOnayKarti::onayla()
{
    if (kaydediliyor_)
        co_return;
    QPointer<YoklamaOnayKarti> ben(this);
    kaydediliyor_ = true;
    insa();
    try {
        Json govde = Json::object();
        govde["is"] = is_.toStdString();
        // A confirmation of its own: another's, made meanwhile, stays.
        auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yoklama-onayi"), govde); };
        Json cevap = co_await ButunKayit::gorulmedenYaz(OturumKapsami::oku(), cagri);
        if (ben) {
            // A load still on its way is older than this answer.
            ++ben->yuklemeNo_;
            ben->cevap_ = std::move(cevap);
            ben->insa();
            ortak::bildir(ben, ben->etiket_ + QStringLiteral(" tamamlandı olarak kaydedildi."));
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben) {
        ben->kaydediliyor_ = false;
        ben->insa();
    }
}

void YoklamaOnayKarti::insa()
{
    // The page under the card takes its new height before control returns:
    // the first answer gives the card its lines, and a busy machine may
    // paint or measure the page before the event loop turns again.
    const auto yerlesir = qScopeGuard([this] {
        if (isVisible())
            uzun_liste::yerlestir(this);
    });
    // Before the first answer the card takes no space, but stays shown so
    // that the refresh signals still reach it.
    const bool cevapli = cevap_.has_value();
    setMaximumHeight(cevapli ? QWIDGETSIZE_MAX : 0);
    for (QWidget *w : {static_cast<QWidget *>(ikon_), static_cast<QWidget *>(baslik_), static_cast<QWidget *>(ipucu_)})
        w->setVisible(cevapli);
    const bool yapildi_ = yapildi();
    ikon_->setPixmap(yoklama_ikonlari::resim(yapildi_ ? YoklamaIkonu::rozet : YoklamaIkonu::bekleyen, 28,
                                             yapildi_ ? yesil : kehribar));
    baslik_->setText(baslikMetni());
    ipucu_->setText(ipucuMetni());
    dugme_->setVisible(cevapli && !yapildi_);
    dugme_->setEnabled(!kaydediliyor_);
}

void YoklamaOnayKarti::paintEvent(QPaintEvent *)
{
    if (!cevap_)
        return;
    QPainter p(this);
    AppDecor::card(this, 18).ciz(p, QRectF(rect()));
}
