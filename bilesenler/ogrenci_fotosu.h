#pragma once

// The student photo thumbnail shown beside a student wherever one is picked
// or checked, with the run-wide photo cache and the enlarged view.

#include "cekirdek/ogrenciler/foto_hazirlama.h"
#include "cekirdek/ortak/modeller.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class QDialog;

// Shows the student's photo `genislik` wide and 1.25 times as high with
// rounded corners, the picture covering the box; the placeholder stands
// whenever no photo is shown. A photo is loaded only when the school has
// photos on and the student has one; a click opens it enlarged.
class OgrenciFotosu : public QWidget
{
    Q_OBJECT
public:
    OgrenciFotosu(const Ogrenci &ogrenci, double genislik, QWidget *yerTutucu, QWidget *ebeveyn = nullptr);

    // A rebuild with another record: the same id and `foto` keep the photo,
    // anything else shows the placeholder and loads again.
    void setOgrenci(const Ogrenci &ogrenci);
    const Ogrenci &ogrenci() const { return ogrenci_; }

    // The photo may be shown: the school flag and the student's `foto`.
    bool gosterilir() const;
    // The bytes shown, none while the placeholder stands.
    const std::optional<QByteArray> &foto() const { return foto_; }
    QWidget *yerTutucu() const { return yerTutucu_; }

    // Opens the enlarged view of the shown photo.
    QDialog *buyut();

    // The cache entries after an upload or delete, and after the school's
    // switch changed.
    static void unut(const QString &id);
    static void hepsiniUnut();
    static FotoBellegi &bellek() { return FotoBellegi::bellek(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;

private:
    void yukle();
    void goster(const QByteArray &veri);
    static QCoro::Task<> indir(QPointer<OgrenciFotosu> ben, QString id);

    Ogrenci ogrenci_;
    double genislik_;
    QWidget *yerTutucu_;
    std::optional<QByteArray> foto_;
    QImage resim_;
};
