#pragma once

// The editor's "Çizelge" mode: the bar of view, rules, measures and zoom,
// the hint line, the grid beside the unplaced panel and the detail box of
// the selected card.

#include <QPointer>
#include <QWidget>

class AyrintiKutusu;
class BolumluSecim;
class DarBekleyenPaneli;
class DersCizelgesi;
class DersCizelgesiEkrani;
class GenisBekleyenPaneli;
class IkiSatirlikMetin;
class QLabel;
class QPushButton;
class QStackedWidget;

class CizelgeAlani : public QWidget
{
    Q_OBJECT
public:
    explicit CizelgeAlani(DersCizelgesiEkrani *ekran, QWidget *ebeveyn = nullptr);

    // Shows the editor's state as it stands.
    void guncelle();
    // The next build shows the card the user's press just took in hand.
    void kartAlindi() { kartAlindi_ = true; }

    DersCizelgesi *cizelge() const { return cizelge_; }
    BolumluSecim *gorunumSecimi() const { return gorunum_; }
    BolumluSecim *yakinlikSecimi() const { return yakinlik_; }
    QPushButton *kuralDugmesi() const { return kural_; }
    QStringList olculer() const;
    QString ipucuMetni() const;
    QPushButton *vazgecDugmesi() const { return vazgec_; }
    GenisBekleyenPaneli *genisPanel() const { return genis_; }
    DarBekleyenPaneli *darPanel() const { return dar_; }
    bool genisPanelGorunur() const;
    AyrintiKutusu *ayrintiKutusu() const;
    // Lifts a notice at the window's foot that would cover the detail box
    // above it: the box's buttons are what the user takes next.
    void bildirimiAyir();

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    void ayrintiYerlestir();

    DersCizelgesiEkrani *ekran_;
    BolumluSecim *gorunum_;
    QPushButton *kural_;
    QList<QLabel *> olcuDegerleri_;
    BolumluSecim *yakinlik_;
    QWidget *ipucuYeri_;
    QLabel *ipucuMetni_;
    QWidget *tutulanKutusu_;
    IkiSatirlikMetin *tutulanMetni_;
    QPushButton *vazgec_;
    QWidget *cizelgeYeri_;
    DersCizelgesi *cizelge_;
    QWidget *panelYeri_;
    QStackedWidget *panel_;
    GenisBekleyenPaneli *genis_;
    DarBekleyenPaneli *dar_;
    QPointer<AyrintiKutusu> ayrinti_;
    // What the detail box shows: rebuilt only when it changes.
    QString ayrintiImzasi_;
    bool kartAlindi_ = false;
};
