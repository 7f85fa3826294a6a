/*
 * Asks the user to pick one of several options and hands back its index through a coroutine. sor()
 * builds the dialog, gives each option a button that ends it with a result code, then suspends
 * until the dialog closes and turns the code back into an index. Encoding and decoding must use
 * the same offset of 2.
 */
#include "bilesenler/secim_penceresi.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace secim_penceresi {

QCoro::Task<std::optional<int>> sor(QWidget *baglam, QString baslik, QStringList secenekler, QString aciklama)
{
    // The arguments are taken by value and live in the coroutine's frame, so secenekler can still
    // be read after the wait, when the self-deleting dialog may be gone.
    QPointer<QDialog> pencere = new QDialog(baglam ? baglam->window() : nullptr);
    pencere->setObjectName(QStringLiteral("secim_penceresi"));
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->setWindowTitle(baslik);
    pencere->setMinimumWidth(380);
    auto *d = new QVBoxLayout(pencere);
    d->setContentsMargins(20, 20, 20, 16);
    d->setSpacing(6);
    QLabel *b = ortak::etiket(baslik, AppTheme::yazi(17, 700, -0.3), ortak::TemaRengi::yazi, pencere);
    b->setObjectName(QStringLiteral("baslik"));
    b->setWordWrap(true);
    d->addWidget(b);
    if (!aciklama.isEmpty()) {
        QLabel *a = ortak::etiket(aciklama, AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, pencere);
        a->setObjectName(QStringLiteral("aciklama"));
        a->setWordWrap(true);
        d->addWidget(a);
    }
    d->addSpacing(6);
    for (int i = 0; i < secenekler.size(); ++i) {
        auto *dugme = new QPushButton(secenekler[i], pencere);
        dugme->setObjectName(QStringLiteral("secenek_%1").arg(i));
        dugme->setFlat(true);
        dugme->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 6px; }"));
        ortak::rolVer(dugme, DugmeRolu::metin);
        // Results start at 2 so that neither Rejected nor Accepted is an option.
        QObject::connect(dugme, &QPushButton::clicked, pencere, [p = pencere.data(), i] { p->done(i + 2); });
        d->addWidget(dugme);
    }
    // Every option may write: the keyboard starts on "Vazgeç", so that no
    // first key picks one.
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    QPushButton *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, pencere);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, pencere, &QDialog::reject);
    satir->addWidget(vazgec);
    d->addSpacing(4);
    d->addLayout(satir);
    ortak::iptaldenBaslar(vazgec);
    const int sonuc = co_await ortak::pencereSonucu(pencere);
    // With three options the codes run from 2 to 4: the last gives 4 - 2 = 2, while "Vazgeç" gives
    // Rejected, 0, and so no option. A code past the list counts as none too.
    if (sonuc < 2 || sonuc - 2 >= secenekler.size())
        co_return std::nullopt;
    co_return sonuc - 2;
}

} // namespace secim_penceresi
