/*
 * Takes the school code from the user and hands it to the session for checking. Typing passes
 * through suz, so the field keeps what that filter lets through; Enter and the button both lead to
 * devam, which submits the trimmed text. While a request runs, mesgul_ turns away a second start,
 * and a failure comes back as a message in hataYeri_. The request is a coroutine that may outlast
 * the widget, so after the wait members are touched only once the widget is known to exist.
 */
#include "ekranlar/kabuk/okul_kodu_ekrani.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

OkulKoduEkrani::OkulKoduEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *govde = new FormGovdesi(true);
    auto *zemin = new MarkaZemini(govde, 330, this);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(zemin);

    govde->ekle(new MarkaBasligi());
    govde->boslukEkle(28);

    auto *kart = new Kart(nullptr, 20);
    kart->duzen()->addWidget(new SectionLabel(QStringLiteral("Okul kodu"), Ikon::okul));
    kod_ = new QLineEdit;
    kod_->setObjectName(QStringLiteral("kod"));
    kod_->setPlaceholderText(QStringLiteral("8 karakter"));
    kod_->setAlignment(Qt::AlignCenter);
    kod_->setFont(AppTheme::yazi(22, 700, 4));
    kod_->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase);
    kod_->setAccessibleName(QStringLiteral("Okul kodu"));
    // The setText below emits textChanged again; that nested call finds text which suz leaves
    // unchanged and returns, which ends the recursion.
    connect(kod_, &QLineEdit::textChanged, this, [this](const QString &metin) {
        const QString suzulmus = suz(metin);
        if (suzulmus == metin)
            return;
        // The cursor lands after the kept characters that stood before it: "ab.c" with the cursor
        // at 3 has "ab." on its left, which filters to "AB", so it goes to 2 in "ABC".
        const int imlec = int(suz(metin.left(kod_->cursorPosition())).size());
        kod_->setText(suzulmus);
        kod_->setCursorPosition(std::min(imlec, int(suzulmus.size())));
    });
    connect(kod_, &QLineEdit::returnPressed, this, [this] { devam(); });
    kart->duzen()->addWidget(kod_);

    QLabel *aciklama = ortak::etiket(QStringLiteral("Okulunuza özel 8 karakterlik kodu (harf ve rakam) okul "
                                                    "yönetiminden alın. Bu telefonda yalnızca bir kez sorulur."),
                                     AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, nullptr);
    aciklama->setWordWrap(true);
    aciklama->setAlignment(Qt::AlignHCenter);
    kart->duzen()->addWidget(aciklama);

    hataYeri_ = new FormHatasi;
    kart->duzen()->addWidget(hataYeri_);

    dugme_ = new AnaButon(QStringLiteral("DEVAM"));
    connect(dugme_, &AnaButon::clicked, this, [this] { devam(); });
    kart->duzen()->addWidget(dugme_);
    govde->ekle(kart);
    govde->sutun()->addStretch();

    QTimer::singleShot(0, kod_, [k = kod_] { k->setFocus(); });
}

QString OkulKoduEkrani::suz(const QString &metin)
{
    QString sonuc;
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            sonuc += QChar(char16_t(u - u'a' + u'A'));
        else if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || u == u'-')
            sonuc += c;
    }
    // Nine leaves room for the eight characters of a code and one separator, as in "ABCD-EFGH";
    // what follows is cut off.
    return sonuc.left(9);
}

void OkulKoduEkrani::hataGoster(std::optional<QString> hata)
{
    hata_ = std::move(hata);
    hataYeri_->goster(hata_);
}

void OkulKoduEkrani::mesgulAyarla(bool mesgul)
{
    mesgul_ = mesgul;
    dugme_->setMesgul(mesgul);
}

QCoro::Task<> OkulKoduEkrani::devam()
{
    if (mesgul_)
        co_return;
    const QString kod = kod_->text().trimmed();
    if (kod.isEmpty()) {
        hataGoster(QStringLiteral("Okul kodunu yazın."));
        co_return;
    }
    QPointer<OkulKoduEkrani> ben(this);
    mesgulAyarla(true);
    hataGoster(std::nullopt);
    std::exception_ptr hata;
    try {
        co_await OturumKapsami::oku().okulKoduGir(kod);
    } catch (...) {
        hata = std::current_exception();
    }
    // A destroyed screen drops the outcome, error included, which is why the exception is kept
    // above and not shown inside the catch.
    if (!ben)
        co_return;
    if (hata)
        hataGoster(api::hataMetni(hata));
    mesgulAyarla(false);
}
