#include "bilesenler/tiklama/cift_tiklama.h"

#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/el_olculeri.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace {

// What a button shares with its twins, the same button of the rows around
// it: kind, text and size.
QString ikizi(const QWidget *w)
{
    QString s = QString::fromLatin1(w->metaObject()->className()) + QChar(0x1f) + w->toolTip();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        s += QChar(0x1f) + b->text();
    return s + QChar(0x1f) + QString::number(w->width()) + QLatin1Char('x') + QString::number(w->height());
}

} // namespace

bool CiftTiklama::ciftTiklamada(quint64 ilkZaman, QPointF ilkYer, quint64 zaman, QPointF yer)
{
    if (zaman < ilkZaman || zaman - ilkZaman > quint64(ElOlculeri::yutmaSuresi.count()))
        return false;
    const QPointF fark = yer - ilkYer;
    return std::abs(fark.x()) <= ElOlculeri::yutmaMesafesi && std::abs(fark.y()) <= ElOlculeri::yutmaMesafesi;
}

bool CiftTiklama::ikinciBasma(QWidget *w, const QMouseEvent *olay) const
{
    using basma_hedefi::Tur;
    // Only the next press of the same button counts, soon after the last one.
    if (!var_ || olay->button() != dugme_ || olay->timestamp() < zaman_
        || olay->timestamp() - zaman_ > quint64(ElOlculeri::yutmaSuresi.count()))
        return false;
    const auto [denetim, tur] = basma_hedefi::tiklanan(w);
    const bool ayniTekrar = tur == Tur::tekrar && basma_hedefi::genelAlan(denetim) == tekrarAlani_;
    const bool ayniYer = hedef_ == w && basma_hedefi::genelAlan(w) == alan_
        && basma_hedefi::ogeAltinda(w, olay->globalPosition()) == oge_;
    if (!ciftTiklamada(zaman_, yer_, olay->timestamp(), olay->globalPosition())) {
        // Farther off than a double click, but on the very button the first
        // press took: a hand that slid a little still pressed it twice. So
        // also on its twin just beside it (the next row's bin): a hand that
        // means the next row moves farther than that.
        if (tur != Tur::tek)
            return false;
        const QPointF fark = olay->globalPosition() - yer_;
        const int uzak = 2 * ElOlculeri::yutmaMesafesi;
        const bool yakin = std::abs(fark.x()) <= uzak && std::abs(fark.y()) <= uzak;
        return ayniYer || (yakin && ikizi(denetim) == ikiz_);
    }
    // What lies under the pointer changed: another control, the same one
    // moved, another entry of a list.
    if (!ayniTekrar && !ayniYer)
        return true;
    switch (tur) {
    case Tur::tek:
        return true;
    case Tur::tekrar:
        // Disabled, it would pass the press on to the row around it.
        return !denetim->isEnabled();
    case Tur::kendi:
        // The control went busy since, and the first press is what it is
        // doing (its press would also pass on to the row around it while it
        // is disabled).
        return degisti_;
    }
    return false;
}

void CiftTiklama::kaydet(QWidget *w, const QMouseEvent *olay, qint64 islendi)
{
    var_ = true;
    zaman_ = olay->timestamp();
    yer_ = olay->globalPosition();
    dugme_ = olay->button();
    hedef_ = w;
    alan_ = basma_hedefi::genelAlan(w);
    degisti_ = false;
    oge_ = basma_hedefi::ogeAltinda(w, olay->globalPosition());
    islendi_ = islendi;
    const auto [denetim, tur] = basma_hedefi::tiklanan(w);
    tekrarAlani_ = tur == basma_hedefi::Tur::tekrar ? basma_hedefi::genelAlan(denetim) : QRect();
    ikiz_ = tur == basma_hedefi::Tur::tek ? ikizi(denetim) : QString();
}

void CiftTiklama::yutuldu(QWidget *w, const QMouseEvent *olay, qint64 islendi)
{
    if (!var_) {
        kaydet(w, olay, islendi);
        return;
    }
    zaman_ = olay->timestamp();
    yer_ = olay->globalPosition();
}

void CiftTiklama::hedefDegisti(const QWidget *w)
{
    if (w == hedef_)
        degisti_ = true;
}
