#!/usr/bin/python3
# Builds the spreadsheet fixtures with independent writers (openpyxl, xlwt,
# LibreOffice, gnumeric). Run by hand when the fixtures change; the tests only
# read the files this leaves behind.
import os
import subprocess
import tempfile

import openpyxl
import xlwt

BASLIK = ["S.No", "Okul No", "Adı", "Soyadı", "Cinsiyeti"]
SINIFLAR = [
    ("9. Sınıf / A Şubesi", [
        (145, "Ayşe Gül", "ÇELİK", "Kız"),
        (146, "İsmail", "IŞIK", "Erkek"),
        (1203, "Şükrü", "ÖZTÜRK", "Erkek"),
    ]),
    ("9. Sınıf / B Şubesi", [
        (212, "Öykü", "DOĞAN", "Kız"),
        (213, "Işıl Naz", "GÜNEŞ", "Kız"),
    ]),
]


def satirlar():
    """The sheet as (row, col, value) with one merged title."""
    yield 0, 0, "T.C. ANKARA VALİLİĞİ"
    yield 1, 0, "Çankaya Mesleki ve Teknik Anadolu Lisesi Sınıf Listesi"
    r = 3
    for baslik, ogrenciler in SINIFLAR:
        yield r, 0, baslik
        r += 1
        for c, b in enumerate(BASLIK):
            yield r, c, b
        r += 1
        for sira, (no, ad, soyad, cins) in enumerate(ogrenciler, 1):
            for c, v in enumerate([sira, no, ad, soyad, cins]):
                yield r, c, v
            r += 1
        r += 1


def openpyxl_yaz(yol):
    kitap = openpyxl.Workbook()
    sayfa = kitap.active
    sayfa.title = "Liste"
    for r, c, v in satirlar():
        sayfa.cell(row=r + 1, column=c + 1, value=v)
    sayfa.merge_cells("A1:E1")
    sayfa.merge_cells("A2:E2")
    kitap.create_sheet("Boş")
    kitap.save(yol)


def xlwt_yaz(yol):
    kitap = xlwt.Workbook(encoding="utf-8")
    sayfa = kitap.add_sheet("Liste")
    for r, c, v in satirlar():
        if r < 2:
            continue
        sayfa.write(r, c, v)
    sayfa.write_merge(0, 0, 0, 4, "T.C. ANKARA VALİLİĞİ")
    sayfa.write_merge(1, 1, 0, 4, "Çankaya Mesleki ve Teknik Anadolu Lisesi Sınıf Listesi")
    kitap.add_sheet("İkinci")
    kitap.save(yol)


def cevir(kaynak, hedef, filtre):
    with tempfile.TemporaryDirectory() as gecici:
        subprocess.run(["soffice", "--headless", "--convert-to", filtre, "--outdir", gecici, kaynak],
                       check=True, capture_output=True)
        uretilen = os.path.join(gecici, os.listdir(gecici)[0])
        os.replace(uretilen, hedef)


def main():
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    openpyxl_yaz("sinif_listesi_openpyxl.xlsx")
    xlwt_yaz("sinif_listesi_xlwt.xls")
    cevir("sinif_listesi_openpyxl.xlsx", "sinif_listesi_libreoffice.xls", "xls:MS Excel 97")
    cevir("sinif_listesi_xlwt.xls", "sinif_listesi_libreoffice.xlsx", "xlsx:Calc MS Excel 2007 XML")
    cevir("sinif_listesi_openpyxl.xlsx", "sinif_listesi_libreoffice.html", "html:HTML (StarCalc)")
    subprocess.run(["ssconvert", "sinif_listesi_openpyxl.xlsx", "sinif_listesi_gnumeric.xls"],
                   check=True, capture_output=True)
    subprocess.run(["ssconvert", "sinif_listesi_xlwt.xls", "sinif_listesi_gnumeric.xlsx"],
                   check=True, capture_output=True)
    zip_bombasi("zip_bombasi.xlsx")


def zip_bombasi(yol):
    """A tiny XLSX whose one sheet unpacks to 128 MiB of empty cells."""
    import zipfile
    with zipfile.ZipFile(yol, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("_rels/.rels",
                   '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                   'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
                   '<sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as s:
            s.write(b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">')
            parca = b'<c r="A1" s="0"/>' * 65536
            for _ in range((128 << 20) // len(parca)):
                s.write(parca)
            s.write(b'</row></sheetData></worksheet>')


if __name__ == "__main__":
    main()
