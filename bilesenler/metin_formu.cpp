/*
 * Asks the user for short texts in a dialog built from a list of field descriptions. The waiting
 * call creates the dialog, whose constructor turns each description into a labelled input with a
 * live counter. Confirming trims and checks the inputs, stores the texts and only then accepts;
 * the accepted signal copies them to storage that outlives the dialog, and the waiting call
 * returns them. The descriptions and the inputs are two lists matched by index, so they must keep
 * the same order and length.
 */
#include "bilesenler/metin_formu.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A text field with its label above and a character counter below.
QWidget *alanKur(QWidget *ebeveyn, const MetinFormu::Alan &alan, QLineEdit *&girdi)
{
    auto *kutu = new QWidget(ebeveyn);
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 8);
    d->setSpacing(4);
    QLabel *etiket = ortak::etiket(alan.etiket, AppTheme::yazi(12.5, 600), ortak::TemaRengi::vurguYazi, kutu);
    girdi = new QLineEdit(alan.ilk.value_or(QString()), kutu);
    // A starting text longer than the limit is cut here: 100 characters under a limit of 80 leave
    // the first 80.
    girdi->setMaxLength(alan.uzunluk);
    girdi->setAccessibleName(alan.etiket);
    etiket->setBuddy(girdi);
    QLabel *sayac = ortak::etiket(QString(), AppTheme::yazi(11.5), ortak::TemaRengi::ikincilYazi, kutu);
    sayac->setAlignment(Qt::AlignRight);
    // `girdi` is a reference to the caller's variable, but the capture copies the pointer in it,
    // so the lambda stays valid after that variable is gone. It must come after the input is
    // created.
    auto sayaciGuncelle = [sayac, girdi] {
        sayac->setText(QStringLiteral("%1/%2").arg(girdi->text().size()).arg(girdi->maxLength()));
    };
    QObject::connect(girdi, &QLineEdit::textChanged, sayac, sayaciGuncelle);
    // The starting text was set before the connection, so the first count is written by hand:
    // "Ali" with a limit of 80 shows "3/80".
    sayaciGuncelle();
    d->addWidget(etiket);
    d->addWidget(girdi);
    d->addWidget(sayac);
    return kutu;
}

} // namespace

MetinFormu::MetinFormu(QWidget *ebeveyn, const QList<Alan> &alanlar, const QString &baslik,
                       const std::optional<QString> &aciklama, const QString &dugme, QWidget *ek)
    : QDialog(ebeveyn)
    , alanlar_(alanlar)
{
    setWindowTitle(baslik);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(12);
    // A long title (a lesson's whole name) wraps instead of widening the dialog.
    auto *b = new QLabel(baslik, this);
    b->setObjectName(QStringLiteral("baslik"));
    b->setTextFormat(Qt::PlainText);
    b->setFont(AppTheme::yazi(18, 700, -0.3));
    b->setWordWrap(true);
    d->addWidget(b);

    auto *icerik = new QWidget(this);
    icerik->setFixedWidth(440);
    auto *sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 0, 0);
    // No spacing here: each field brings its own 8 pixels below it.
    sutun->setSpacing(0);
    for (const Alan &alan : alanlar_) {
        QLineEdit *girdi = nullptr;
        sutun->addWidget(alanKur(icerik, alan, girdi));
        kontroller_ << girdi;
    }
    // Adding the extra widget makes the column its parent, so it is deleted together with the
    // dialog.
    if (ek)
        sutun->addWidget(ek);
    if (aciklama) {
        sutun->addSpacing(6);
        QLabel *a = ortak::etiket(*aciklama, AppTheme::yazi(13.5), ortak::TemaRengi::ikincilYazi, icerik);
        a->setObjectName(QStringLiteral("aciklama"));
        a->setWordWrap(true);
        sutun->addWidget(a);
    }
    // In a row of its own the column is measured at its own width: placed
    // straight in the dialog, its wrapped notes would be measured at the
    // dialog's width, come out too short, and squeeze the fields.
    auto *sira = new QHBoxLayout;
    sira->setContentsMargins(0, 0, 0, 0);
    sira->addWidget(icerik);
    sira->addStretch(1);
    d->addLayout(sira);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Push buttons in a dialog are auto-default, and Enter in a field would click one. Both are
    // switched off, which leaves Enter to the connection below.
    vazgec->setAutoDefault(false);
    auto *onay = ortak::dugme(dugme, DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    onay->setObjectName(QStringLiteral("onay"));
    onay->setAutoDefault(false);
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(onay);
    d->addLayout(dugmeler);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(onay, &QPushButton::clicked, this, &MetinFormu::tamam);

    // Enter confirms only in a dialog of one field; with more it does nothing.
    for (QLineEdit *girdi : kontroller_) {
        if (kontroller_.size() == 1)
            connect(girdi, &QLineEdit::returnPressed, this, &MetinFormu::tamam);
    }
    if (!kontroller_.isEmpty())
        kontroller_.first()->setFocus();
}

// A required field holding only spaces counts as empty: the dialog stays open and the stored
// result is unchanged. An optional blank stays in the list as an empty string, so three fields
// with the second blank give "A", "", "C" and positions still match.
void MetinFormu::tamam()
{
    QStringList metinler;
    for (qsizetype i = 0; i < kontroller_.size(); ++i) {
        const QString metin = kontroller_[i]->text().trimmed();
        if (alanlar_[i].zorunlu && metin.isEmpty())
            return;
        metinler << metin;
    }
    // Stored before accepting, because the accepted handler reads it during that call.
    sonuc_ = metinler;
    accept();
}

QCoro::Task<std::optional<QStringList>> MetinFormu::goster(QWidget *baglam, const QList<Alan> &alanlar,
                                                           const QString &baslik,
                                                           const std::optional<QString> &aciklama,
                                                           const QString &dugme, QWidget *ek)
{
    // The reference parameters are used only before the wait, since a caller's temporaries may be
    // gone when the coroutine resumes.
    QPointer<MetinFormu> pencere = new MetinFormu(baglam ? baglam->window() : nullptr, alanlar, baslik, aciklama,
                                                  dugme, ek);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    // Kept when confirmed: the dialog is gone by the time the wait ends.
    auto metinler = std::make_shared<std::optional<QStringList>>();
    connect(pencere, &QDialog::accepted, pencere, [metinler, f = pencere.data()] { *metinler = f->sonuc(); });
    co_await ortak::pencereSonucu(pencere);
    // Cancelling never emits accepted, so the optional is still empty here.
    co_return *metinler;
}
