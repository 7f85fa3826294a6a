/*
 * Loads a privacy notice, lays it out as styled lines and lets the user go on only after ticking
 * that it was read. The page is driven by metin_, hata_, mesgul_ and the tick: the coroutines
 * change these and then call goster(), which derives from them what is visible and enabled.
 * yukle() fills metin_ or hata_, and onayla() sends the version of the loaded text to the session.
 * If that version turns out to be outdated, onayla() drops the text, runs yukle() again and asks
 * for a new tick.
 */
#include "ekranlar/kabuk/kvkk_ekrani.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Plain text keeps any markup in the notice from being interpreted; it appears as written.
QLabel *etiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn = nullptr)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(yazi);
    return l;
}

} // namespace

// Sorts the lines by their beginnings, the first match deciding. "Notice", "1. Purpose", "- name"
// and "Other" become baslik, bolum, madde and paragraf. The first non-blank line is the title even
// if it starts with a number. A section needs digits, a dot and a blank, so "12. Rights" is one
// and "1.2 Rights" is not. Lines are not trimmed one by one, so an indented "- name" stays a
// paragraph. Blank text gives an empty list.
QList<MetinGovdesi::Satir> MetinGovdesi::satirlar(const QString &metin)
{
    static const QRegularExpression bolumBasi(QStringLiteral("^[0-9]+\\. "));
    QList<Satir> sonuc;
    const QStringList satirlar = metin.trimmed().split(u'\n');
    for (const QString &satir : satirlar) {
        if (satir.trimmed().isEmpty())
            continue;
        if (sonuc.isEmpty())
            sonuc << Satir{Tur::baslik, satir};
        else if (bolumBasi.match(satir).hasMatch())
            sonuc << Satir{Tur::bolum, satir};
        else if (satir.startsWith(QStringLiteral("- ")))
            sonuc << Satir{Tur::madde, QStringLiteral("•  ") + satir.mid(2)};
        else
            sonuc << Satir{Tur::paragraf, satir};
    }
    return sonuc;
}

MetinGovdesi::MetinGovdesi(const QString &metin, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // Line heights are given by the spacing under each line.
    for (const Satir &s : satirlar(metin)) {
        QLabel *l = nullptr;
        switch (s.tur) {
        case Tur::baslik:
            l = etiket(s.metin, AppTheme::yazi(15, 800), this);
            d->addWidget(l);
            d->addSpacing(12);
            break;
        case Tur::bolum:
            // Adds to the gap left by the line before: after a paragraph 6 + 10 = 16 pixels, after
            // the title 12 + 10 = 22.
            d->addSpacing(10);
            l = etiket(s.metin, AppTheme::yazi(14.5, 800), this);
            d->addWidget(l);
            d->addSpacing(4);
            break;
        case Tur::paragraf:
        case Tur::madde:
            l = etiket(s.metin, AppTheme::yazi(14), this);
            if (s.tur == Tur::madde)
                l->setIndent(6);
            d->addWidget(l);
            d->addSpacing(6);
            break;
        }
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    d->addStretch();
}

KvkkEkrani::KvkkEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *dis = new QHBoxLayout(this);
    dis->setContentsMargins(20, 24, 20, 20);
    auto *sutunKutusu = new QWidget;
    sutunKutusu->setMaximumWidth(680);
    // The column gets nearly all the width until it reaches its maximum of 680; beyond that the
    // two equal stretches centre it. At a page width of 1000, the margins leave 960, and the other
    // 280 are split into 140 on each side.
    dis->addStretch(1);
    dis->addWidget(sutunKutusu, 100);
    dis->addStretch(1);
    auto *sutun = new QVBoxLayout(sutunKutusu);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(12);

    sutun->addWidget(new IconTile(Ikon::gizlilik, QColor::fromRgba(0xFF34558B), 56), 0, Qt::AlignHCenter);
    QLabel *baslik = etiket(QStringLiteral("Kişisel Verilerin Korunması"), AppTheme::yazi(20, 800));
    baslik->setAlignment(Qt::AlignHCenter);
    sutun->addWidget(baslik);
    QLabel *alt = ortak::etiket(QStringLiteral("Devam etmeden önce aydınlatma metnini okuyun."), AppTheme::yazi(13.5),
                                ortak::TemaRengi::ikincilYazi, nullptr);
    alt->setWordWrap(true);
    alt->setAlignment(Qt::AlignHCenter);
    sutun->addWidget(alt);

    auto *kart = new Kart(nullptr, 20, 0);
    kartIcerigi_ = new QStackedWidget;
    kart->duzen()->addWidget(kartIcerigi_);

    yukleniyor_ = new QWidget;
    auto *yd = new QVBoxLayout(yukleniyor_);
    yd->addStretch();
    yd->addWidget(new NobetSaatiYukleniyor(48), 0, Qt::AlignHCenter);
    yd->addStretch();
    kartIcerigi_->addWidget(yukleniyor_);

    yuklemeHatasi_ = new QWidget;
    auto *hd = new QVBoxLayout(yuklemeHatasi_);
    hd->setContentsMargins(20, 18, 20, 18);
    hd->addStretch();
    yuklemeHataKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata);
    yuklemeHataKutusu_->setObjectName(QStringLiteral("yuklemeHataKutusu"));
    hd->addWidget(yuklemeHataKutusu_);
    tekrar_ = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile);
    tekrar_->setObjectName(QStringLiteral("tekrar"));
    connect(tekrar_, &QPushButton::clicked, this, [this] { yukle(); });
    hd->addWidget(tekrar_, 0, Qt::AlignHCenter);
    hd->addStretch();
    kartIcerigi_->addWidget(yuklemeHatasi_);

    metinAlani_ = new QScrollArea;
    metinAlani_->setObjectName(QStringLiteral("metinAlani"));
    metinAlani_->setWidgetResizable(true);
    metinAlani_->setFrameShape(QFrame::NoFrame);
    metinAlani_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    metinAlani_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    metinAlani_->viewport()->setAutoFillBackground(false);
    kartIcerigi_->addWidget(metinAlani_);
    sutun->addWidget(kart, 1);

    hataKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata);
    hataKutusu_->setObjectName(QStringLiteral("hataKutusu"));
    sutun->addWidget(hataKutusu_);

    tik_ = new QCheckBox(QStringLiteral("Aydınlatma metnini okudum ve anladım."));
    tik_->setObjectName(QStringLiteral("tik"));
    tik_->setFont(AppTheme::yazi(14.5, 600));
    // The accept button depends on the tick, so each change of it has to go through goster().
    connect(tik_, &QCheckBox::toggled, this, [this] { goster(); });
    sutun->addWidget(tik_);

    dugme_ = new AnaButon(QStringLiteral("ONAYLA VE DEVAM ET"), Ikon::onay);
    connect(dugme_, &AnaButon::clicked, this, [this] { onayla(); });
    sutun->addWidget(dugme_);

    reddet_ = ortak::dugme(QStringLiteral("Kabul etmiyorum, çıkış yap"), DugmeRolu::metin);
    reddet_->setObjectName(QStringLiteral("reddet"));
    connect(reddet_, &QPushButton::clicked, this, [] {
        if (!OturumKapsami::var())
            return;
        // The lambda captures nothing on purpose: it is a temporary that is gone once the call
        // returns, while its coroutine may still be suspended. The session reference is a
        // parameter and so lives in the coroutine's frame, which also leaves the sign-out
        // independent of this page.
        [](Oturum &oturum) -> QCoro::Task<> {
            try {
                co_await oturum.cikisYap();
            } catch (...) {
            }
        }(OturumKapsami::oku());
    });
    sutun->addWidget(reddet_, 0, Qt::AlignHCenter);

    goster();
    yukle();
}

void KvkkEkrani::goster()
{
    // A loaded text wins over an error, and with neither the page counts as loading. That is why
    // yukle() clears hata_ before it calls this.
    if (metin_)
        kartIcerigi_->setCurrentWidget(metinAlani_);
    else if (hata_)
        kartIcerigi_->setCurrentWidget(yuklemeHatasi_);
    else
        kartIcerigi_->setCurrentWidget(yukleniyor_);
    yuklemeHataKutusu_->setMetin(hata_.value_or(QString()));
    hataKutusu_->setMetin(hata_.value_or(QString()));
    // hata_ serves two places: without a text it fills the card beside the retry button, with one
    // it appears under the text, which stays readable.
    hataKutusu_->setVisible(metin_ && hata_);
    tik_->setEnabled(metin_ && !mesgul_);
    dugme_->setEtkin(metin_ && tik_->isChecked());
    dugme_->setMesgul(mesgul_);
    reddet_->setEnabled(!mesgul_);
}

QCoro::Task<> KvkkEkrani::yukle()
{
    // Turns null if the page is destroyed during the download, in which case the result is
    // dropped.
    QPointer<KvkkEkrani> ben(this);
    hata_.reset();
    goster();
    std::optional<KvkkMetni> yeni;
    std::exception_ptr hata;
    try {
        yeni = co_await OturumKapsami::oku().kvkkMetni();
    } catch (...) {
        hata = std::current_exception();
    }
    if (!ben)
        co_return;
    // An empty yeni means that the await threw, so hata is set in the other branch.
    if (yeni) {
        metin_ = std::move(yeni);
        auto *govde = new QWidget;
        auto *d = new QVBoxLayout(govde);
        d->setContentsMargins(20, 18, 20, 18);
        d->addWidget(new MetinGovdesi(metin_->metin));
        // The scroll area owns its widget and deletes the previous one here.
        metinAlani_->setWidget(govde);
        // Must follow setWidget(), which switches the background filling on; set earlier, it would
        // be undone.
        govde->setAutoFillBackground(false);
    } else {
        hata_ = api::hataMetni(hata);
    }
    goster();
}

QCoro::Task<> KvkkEkrani::onayla()
{
    // Repeats the button's conditions, because onayla() reads metin_->surum below and needs a
    // loaded text.
    if (mesgul_ || !metin_ || !tik_->isChecked())
        co_return;
    QPointer<KvkkEkrani> ben(this);
    mesgul_ = true;
    hata_.reset();
    goster();
    // Kept apart from hata_ until the end, because a reload would clear it there.
    std::optional<QString> sonHata;
    try {
        co_await OturumKapsami::oku().kvkkOnayla(metin_->surum);
    } catch (const ApiHatasi &h) {
        sonHata = h.mesaj();
        // ben is tested inside the handler too, as this branch changes members before the common
        // check below.
        if (h.hata() == QLatin1String("kvkk_surumu_eski") && ben) {
            // The notice changed: read and tick the new one.
            tik_->setChecked(false);
            metin_.reset();
            metinAlani_->setWidget(new QWidget);
        }
    } catch (...) {
        sonHata = api::hataMetni(std::current_exception());
    }
    if (!ben)
        co_return;
    // Only the outdated version leaves an error and no text. The reload waits until here because
    // co_await is not allowed inside a catch handler. mesgul_ stays true meanwhile, so the tick
    // and the reject button remain disabled.
    if (sonHata && !metin_) {
        goster();
        co_await yukle();
        if (!ben)
            co_return;
    }
    // Assigned after yukle(), so the user sees why the new text has to be ticked again. After a
    // successful approval sonHata is empty and no error remains.
    hata_ = sonHata;
    mesgul_ = false;
    goster();
}
