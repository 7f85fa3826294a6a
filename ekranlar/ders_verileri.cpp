/*
 * Shows a summary of the timetable document as counts, one kind of data to a line. It keeps a
 * reference to the document, which must outlive the widget, and does not watch it: whoever changes
 * the document calls yenile, which makes the text anew from ozet.
 */
#include "ekranlar/ders_verileri.h"

#include "bilesenler/ortak.h"
#include "cekirdek/cizelge_satirlari.h"
#include "theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

DersVerileri::DersVerileri(ProgramBelgesi &belge, QList<Hesap> hesaplar, QStringList siniflar,
                           std::function<void()> degisti, QWidget *ebeveyn)
    : QWidget(ebeveyn), belge_(belge), hesaplar_(std::move(hesaplar)), siniflar_(std::move(siniflar)),
      degisti_(std::move(degisti))
{
    setObjectName(QStringLiteral("ders_verileri"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 20, 24, 20);
    d->setSpacing(10);
    d->addWidget(new SectionLabel(QStringLiteral("Veriler")));
    ozet_ = ortak::etiket(QString(), AppTheme::yazi(14), palette().color(QPalette::WindowText), this);
    ozet_->setObjectName(QStringLiteral("ozet"));
    ozet_->setWordWrap(true);
    d->addWidget(ozet_);
    d->addStretch();
    // The label was made empty; the first text comes the same way as the later ones.
    yenile();
}

// Counts at the moment of the call and keeps nothing. The first line joins days and periods, for
// example "5 gün, 8 ders saati"; the other five hold one count each.
QString DersVerileri::ozet() const
{
    const Okul &o = belge_.okul;
    return QStringList{QString::number(o.gunler.size()) + QStringLiteral(" gün, ")
                           + QString::number(cizelge_satirlari::saatSayisi(o)) + QStringLiteral(" ders saati"),
                       QString::number(o.dersler.size()) + QStringLiteral(" ders"),
                       QString::number(o.subeler.size()) + QStringLiteral(" şube"),
                       QString::number(o.ogretmenler.size()) + QStringLiteral(" öğretmen"),
                       QString::number(o.derslikler.size()) + QStringLiteral(" derslik"),
                       QString::number(o.atamalar.size()) + QStringLiteral(" ders ataması")}
        .join(QLatin1Char('\n'));
}

void DersVerileri::yenile()
{
    ozet_->setText(ozet());
}
