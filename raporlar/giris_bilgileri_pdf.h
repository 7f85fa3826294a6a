#pragma once

// Cut-out sign-in cards for the teachers who were given new passwords.

#include "raporlar/pdf_raporlari.h"

#include <QList>

namespace giris_bilgileri_pdf {

struct Hesap
{
    QString ad;
    QString kullaniciAdi;
    QString sifre;
};

// Ten cards to an A4 page, in the given order.
pdf::PdfBelgesi girisBilgileriPdf(const RaporBasligi &cerceve, const QString &okulKodu, const QList<Hesap> &hesaplar);

} // namespace giris_bilgileri_pdf
