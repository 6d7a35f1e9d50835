<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_GB">
<context>
    <name>BigPieChartViewController</name>
    <message>
        <source>Multicolour</source>
        <translation>Multicolor</translation>
    </message>
</context>
<context>
    <name>ReportRenderer</name>
    <message>
        <source>The report was cancelled.</source>
        <translation>The report was canceled.</translation>
    </message>
</context>
<context>
    <name>TagEditControl</name>
    <message>
        <source>Grey</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Color:</translation>
    </message>
</context>
</TS>
