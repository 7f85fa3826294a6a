#pragma once

// Pictures joined into one PDF for a board: one page per picture, each page
// the size of its picture.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>

// Why the pictures could not be joined, as a message for the user.
class GorselHatasi : public std::exception
{
public:
    explicit GorselHatasi(QString mesaj);
    const QString &mesaj() const { return mesaj_; }
    const char *what() const noexcept override { return metin_.constData(); }

private:
    QString mesaj_;
    QByteArray metin_;
};

namespace gorsel_pdf {

struct Gorsel
{
    QString ad;
    QByteArray bayt;
};

// True for the picture types that can be joined: jpg, jpeg, png, webp, gif, bmp.
bool gorselMi(const QString &dosyaAdi);

// A picture's page in points: its displayed size (sides swapped when it is
// turned by a quarter), shrunk so that no side exceeds 14000, never enlarged.
QSizeF sayfaBoyutu(QSize piksel, bool ceyrekDonuk);

// The PDF of the pictures, in order; fails only with GorselHatasi.
QCoro::Task<QByteArray> gorsellerdenPdf(QList<Gorsel> gorseller);

} // namespace gorsel_pdf
