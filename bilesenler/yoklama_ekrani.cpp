/*
 * Sets up what the roll-call screens share around their page: a tour, a quiet reload on refresh
 * signals and a redraw on session change.
 */
#include "bilesenler/yoklama_ekrani.h"

#include "bilesenler/uzun_liste.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"

#include <QVBoxLayout>

void YoklamaEkrani::baslat(const QString &turAdi, QWidget *sayfa, bool aralikli)
{
    tur_ = new YonlendirmeAlani(turAdi, false, [this] { return yonlendirmeAdimlari(); }, sayfa, this);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(tur_);

    TazelenirAyarlari ayar;
    ayar.aralikliTazelenir = aralikli;
    ayar.tazelenebilir = [this] { return tazelenebilir(); };
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return tazele(); }, ayar);
    OturumKapsami::of(this, [this] { insa(); });
    // `insa` and `yukle` are pure virtual, so `baslat` works only once the derived constructor is
    // running, with its widgets made.
    insa();
    yukle();
}

void YoklamaEkrani::sayfayiYerlestir(QWidget *sayfa) const
{
    if (isVisible())
        uzun_liste::yerlestir(sayfa);
}
