#include "bilesenler/tiklama/nisan_golgesi.h"

#include "bilesenler/tiklama/el_olculeri.h"
#include "bilesenler/tiklama/nisan_izi.h"
#include "theme/app_theme.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// Where a press waits: a wash of the page's colour over the control.
class NisanGolgesi : public QWidget
{
public:
    NisanGolgesi(QWidget *pencere, const QRect &alan)
        : QWidget(pencere)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("nisan_golgesi"));
        setGeometry(alan);
    }

    void goster()
    {
        raise();
        show();
    }

    void sureVer(qint64 ms)
    {
        QTimer::singleShot(std::chrono::milliseconds(ms), this, [this] { kaldir(); });
    }

    void kaldir()
    {
        hide();
        deleteLater();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppColors::saydam(AppTheme::renkler(AppColors::dark(this)).yuzey, 0.62));
    }
};

} // namespace

NisanGolgeleri::~NisanGolgeleri()
{
    const QSet<const QObject *> kalan = golgeler_;
    for (const QObject *golge : kalan)
        delete golge;
}

void NisanGolgeleri::golgele(QWidget *denetim, qint64 kalan, QRect parca)
{
    // A row or a card that acts on a click, pressed on a label of its own.
    while (parca.isEmpty() && denetim && !denetim->isWindow() && !NisanIzi::denetimMi(denetim)
           && denetim->parentWidget() && !qobject_cast<QAbstractScrollArea *>(denetim->parentWidget()))
        denetim = denetim->parentWidget();
    // A press on the page around controls shows nothing.
    if (!denetim || denetim->isWindow() || !NisanIzi::denetimMi(denetim))
        return;
    QWidget *pencere = denetim->window();
    if (parca.isEmpty())
        parca = denetim->rect();
    const QRect alan = QRect(denetim->mapTo(pencere, parca.topLeft()), parca.size()).intersected(pencere->rect());
    const bool dinlenirken = kalan >= ElOlculeri::imlecKipirdayincaya.count() / 2;
    // The same shade already stands there while the pointer rests: it stays
    // as it is.
    if (dinlenirken) {
        const auto ayni = std::find_if(dinlenmeGolgeleri_.cbegin(), dinlenmeGolgeleri_.cend(),
                                       [&](const QPointer<QWidget> &g) {
                                           return g && g->parentWidget() == pencere && g->geometry() == alan;
                                       });
        if (ayni != dinlenmeGolgeleri_.cend()) {
            kalanlar_.append(*ayni);
            return;
        }
    }
    auto *golge = new NisanGolgesi(pencere, alan);
    golgeler_.insert(golge);
    QObject::connect(golge, &QObject::destroyed, &izleyici_, [this, golge] { golgeler_.remove(golge); });
    golge->goster();
    // Until the pointer moves, when nothing but a move frees the place.
    if (dinlenirken) {
        dinlenmeGolgeleri_.append(golge);
        kalanlar_.append(golge);
        return;
    }
    // Long enough to be seen, even when the press was handled late.
    golge->sureVer(std::max<qint64>(kalan, 150));
}

void NisanGolgeleri::dinlenmeyiYenile()
{
    yenileniyor_ = true;
    kalanlar_.clear();
}

void NisanGolgeleri::dinlenmeyiBitir()
{
    if (!yenileniyor_)
        return;
    yenileniyor_ = false;
    for (const QPointer<QWidget> &g : std::as_const(dinlenmeGolgeleri_)) {
        if (g && !kalanlar_.contains(g))
            static_cast<NisanGolgesi *>(g.data())->kaldir();
    }
    dinlenmeGolgeleri_ = std::move(kalanlar_);
    dinlenmeGolgeleri_.removeAll(nullptr);
    kalanlar_.clear();
}

void NisanGolgeleri::dinlenmeGolgeleriniKaldir()
{
    for (const QPointer<QWidget> &g : std::as_const(dinlenmeGolgeleri_)) {
        if (g)
            static_cast<NisanGolgesi *>(g.data())->kaldir();
    }
    dinlenmeGolgeleri_.clear();
    kalanlar_.clear();
}
