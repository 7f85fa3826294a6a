/*
 * Builds a dialog in three stacked parts: a title, a body column and a row of buttons. The
 * constructor makes the dialog and has cerceve() lay down the title and the outer column, then
 * adds the body and the button row beneath; yazi() and dugme() fill those two. A button ends the
 * dialog through done(), and bilgi() shows the whole path, from building to awaiting the result.
 */
#include "bilesenler/pencere_iskeleti.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ortak.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PencereIskeleti::PencereIskeleti(QWidget *baglam, const QString &ad, const QString &baslik, bool kaydirmali,
                                 int genislik)
{
    pencere = new QDialog(baglam ? baglam->window() : nullptr);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    renkler = AppTheme::renkler(AppColors::dark(pencere));
    QVBoxLayout *dis = pencere_iskeleti::cerceve(pencere, ad, baslik, genislik);
    if (kaydirmali) {
        auto *kaydirma = new QScrollArea(pencere);
        kaydirma->setWidgetResizable(true);
        kaydirma->setFrameShape(QFrame::NoFrame);
        auto *icerik = new QWidget;
        // The layout is on icerik before setWidget(), as QScrollArea needs, and setWidget() then
        // takes ownership of the parentless widget.
        govde = new QVBoxLayout(icerik);
        govde->setContentsMargins(0, 0, 0, 0);
        kaydirma->setWidget(icerik);
        dis->addWidget(kaydirma, 1);
    } else {
        govde = new QVBoxLayout;
        dis->addLayout(govde);
    }
    govde->setSpacing(10);
    dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dis->addLayout(dugmeler);
}

QWidget *PencereIskeleti::ic() const
{
    // With scrolling the body sits on icerik, so this gives that widget; without it the layout is
    // nested in the outer column and parentWidget() climbs to the dialog.
    return govde->parentWidget() ? govde->parentWidget() : pencere.data();
}

QLabel *PencereIskeleti::yazi(const QString &metin, const QString &ad, int agirlik, bool ikincil)
{
    QLabel *l = ortak::etiket(metin, AppTheme::yazi(ikincil ? 13 : 14, agirlik), ikincil ? ortak::TemaRengi::ikincilYazi : ortak::TemaRengi::yazi,
                              ic());
    l->setWordWrap(true);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    govde->addWidget(l);
    return l;
}

QPushButton *PencereIskeleti::dugme(const QString &ad, const QString &metin, int sonuc, bool kirmizi)
{
    // Red wins over the result: Rejected with kirmizi is still a filled red button, and only
    // Rejected without it becomes a text button.
    QPushButton *d = sonuc == QDialog::Rejected && !kirmizi
                         ? ortak::dugme(metin, DugmeRolu::metin, std::nullopt, std::nullopt, pencere)
                         : ortak::dugme(metin, DugmeRolu::birincil, std::nullopt,
                                        kirmizi ? std::optional(QColor::fromRgba(AppTheme::kirmizi)) : std::nullopt,
                                        pencere);
    d->setObjectName(ad);
    // The dialog is the connection's context, so the raw pointer in the lambda is not used after
    // the dialog is gone.
    QObject::connect(d, &QPushButton::clicked, pencere, [p = pencere.data(), sonuc] { p->done(sonuc); });
    dugmeler->addWidget(d);
    return d;
}

namespace pencere_iskeleti {

QVBoxLayout *cerceve(QDialog *pencere, const QString &ad, const QString &baslik, int genislik)
{
    pencere->setObjectName(ad);
    pencere->setWindowTitle(baslik);
    pencere->setMinimumWidth(genislik);
    // Becomes the dialog's own layout, so the dialog must not have one yet.
    auto *dis = new QVBoxLayout(pencere);
    dis->setContentsMargins(24, 22, 24, 18);
    dis->setSpacing(12);
    QLabel *b = ortak::etiket(baslik, AppTheme::yazi(18, 700, -0.3), ortak::TemaRengi::yazi,
                              pencere);
    b->setObjectName(QStringLiteral("baslik"));
    b->setWordWrap(true);
    dis->addWidget(b);
    return dis;
}

QCoro::Task<> bilgi(QWidget *baglam, QString ad, QString baslik, QString metin)
{
    PencereIskeleti p(baglam, ad, baslik, true, 440);
    if (!metin.isEmpty())
        p.yazi(metin, QStringLiteral("metin"), 400, true);
    p.dugme(QStringLiteral("tamam"), QStringLiteral("Tamam"), QDialog::Accepted);
    co_await ortak::pencereSonucu(p.pencere);
}

} // namespace pencere_iskeleti
