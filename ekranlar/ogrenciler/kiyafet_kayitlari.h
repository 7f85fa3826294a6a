#pragma once

// The dress-code control's parts below its screen: the criterion chip, the
// control card, the record lists (today's records, a student's history) and
// the correction dialog. They never see the screen: what the user asks of a
// row or a button goes back through callbacks.

#include "cekirdek/ogrenciler/kiyafet.h"
#include "cekirdek/ortak/modeller.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class BilgiKutusu;
class BosYerler;
class BugunListesi;
class Kart;
class QPushButton;
class QVariantAnimation;
class SoftChip;
class YonlendirmeHedefi;

// A criterion chip: the name in bold, a check and a red tint while marked.
class KriterCipi : public QAbstractButton
{
    Q_OBJECT
public:
    KriterCipi(const QString &etiket, bool secili, std::function<void(bool)> degisti, QWidget *ebeveyn = nullptr);
    bool secili() const { return isChecked(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double gecis_;
    QVariantAnimation *animasyon_;
};

// A question asked in the panel rather than in a window of its own: the
// keys typed meanwhile go on where they went (the next number, the note),
// and nothing waits for the answer. Its text over two buttons: the one that
// keeps things as they are, and the one that goes ahead.
class PaneldekiSoru : public QWidget
{
    Q_OBJECT
public:
    explicit PaneldekiSoru(const QString &ad, QWidget *ebeveyn = nullptr);

    // Shows the question, or the new text of the one shown.
    void sor(const QString &metin, const QString &kalMetni, std::function<void()> kal, const QString &gecMetni,
             std::function<void()> gec);
    QString metin() const;
    QPushButton *kalDugmesi() const { return kal_; }
    QPushButton *gecDugmesi() const { return gec_; }

private:
    BilgiKutusu *kutu_;
    QPushButton *kal_;
    QPushButton *gec_;
    std::function<void()> kalIslemi_;
    std::function<void()> gecIslemi_;
};

class KiyafetKayitlari
{
public:
    // What the user asked of a card or a row; the screen carries it out.
    struct Eylemler
    {
        std::function<void(const Ogrenci &)> ogrenciIstendi;
        std::function<void(const kiyafet::Ihlal &)> duzeltmeIstendi;
        std::function<void(const kiyafet::Ihlal &)> silmeIstendi;
        std::function<void()> kontrolTamamIstendi;
    };

    // What the correction dialog hands back: the marked criteria in the
    // order they were offered, and the trimmed note.
    struct Duzeltme
    {
        QStringList kriterler;
        QString aciklama;
    };

    // `baglam` holds the connections of the buttons built.
    KiyafetKayitlari(QObject *baglam, Eylemler eylemler);

    QWidget *kontrolKarti(const Json &kontrol, bool onaylaniyor, QWidget *ebeveyn) const;
    // Today's list, shown with `BugunListesi::goster`; its heading is the
    // tour's stop `hedef`.
    BugunListesi *bugunListesi(YonlendirmeHedefi &hedef, QWidget *ebeveyn) const;
    QWidget *gecmisKarti(const QList<kiyafet::Ihlal> &gecmis, bool yukleniyor, QWidget *ebeveyn) const;

    // Asks over `ust` for the correction of a record, offering `sunulan`;
    // nothing when the user gives up.
    static QCoro::Task<std::optional<Duzeltme>> duzeltmeSor(QWidget *ust, kiyafet::Ihlal ihlal, QStringList sunulan);

private:
    friend class BugunListesi;
    // The row of a record; `ogrenci`: its student in the general list, whom
    // a click on the row opens.
    QWidget *bugunSatiri(const kiyafet::Ihlal &ihlal, const std::optional<Ogrenci> &ogrenci, QWidget *ebeveyn) const;
    // The buttons carry the record's id: a row built again for another
    // record is never taken for this one.
    QWidget *duzenlemeDugmeleri(const kiyafet::Ihlal &ihlal, int boyut, QWidget *ebeveyn) const;

    QObject *baglam_;
    Eylemler eylemler_;
};

// Today's records, a row each in the service's order. The rows stay as
// they are while their records do: a row is built again only when its
// record changed, and a row whose record went leaves its room while the
// pointer is over the list, so that the row the user aims at stays where it
// is; the list closes up once the pointer has left it.
class BugunListesi : public QWidget
{
    Q_OBJECT
public:
    BugunListesi(const KiyafetKayitlari &kayitlar, YonlendirmeHedefi &hedef, QWidget *ebeveyn);

    // A row of a student still in `ogrenciler` opens that student.
    void goster(const QList<kiyafet::Ihlal> &bugun, const QList<Ogrenci> &ogrenciler);

private:
    struct Satir
    {
        QWidget *yer = nullptr;
        kiyafet::Ihlal ihlal;
        std::optional<Ogrenci> ogrenci;
    };
    QWidget *satirYeri(const Satir &s);
    void satiriKur(const Satir &s);
    // The dividers between the rows, the rooms kept counted; the text of an
    // empty list once no row and no room is left.
    void duzenle();

    const KiyafetKayitlari &kayitlar_;
    SoftChip *sayi_;
    Kart *kart_;
    QWidget *bos_;
    BosYerler *bosYerler_;
    QList<Satir> satirlar_;
    bool koyu_ = false;
};
