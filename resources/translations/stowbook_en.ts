<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AAPLSlide</name>
    <message numerus="yes">
        <source>Delete %Ln selected item(s)</source>
        <translation>
            <numerusform>Delete %Ln selected item</numerusform>
            <numerusform>Delete %Ln selected items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Export %Ln selected item(s)</source>
        <translation>
            <numerusform>Export %Ln selected item</numerusform>
            <numerusform>Export %Ln selected items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln selected item(s)</source>
        <translation>
            <numerusform>%Ln selected item</numerusform>
            <numerusform>%Ln selected items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AskSampleData</name>
    <message numerus="yes">
        <source>The sample inventory takes the place of your primary inventory, which holds %Ln item(s). Its data file &quot;%1&quot; is first copied aside, with &quot;.before-sample-&quot; and the date and time added to its name, in the same folder, so nothing is lost.</source>
        <translation>
            <numerusform>The sample inventory takes the place of your primary inventory, which holds %Ln item. Its data file &quot;%1&quot; is first copied aside, with &quot;.before-sample-&quot; and the date and time added to its name, in the same folder, so nothing is lost.</numerusform>
            <numerusform>The sample inventory takes the place of your primary inventory, which holds %Ln items. Its data file &quot;%1&quot; is first copied aside, with &quot;.before-sample-&quot; and the date and time added to its name, in the same folder, so nothing is lost.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DashboardController2</name>
    <message numerus="yes">
        <source>%1 (for %Ln item(s))</source>
        <translation>
            <numerusform>%1 (for %Ln item)</numerusform>
            <numerusform>%1 (for %Ln items)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileManagerVC</name>
    <message numerus="yes">
        <source>The data kept on %1 in &quot;%2&quot;, with %Ln item(s), becomes the primary inventory again, and the primary inventory is opened. Records of your own that it holds now are kept beside it first.</source>
        <translation>
            <numerusform>The data kept on %1 in &quot;%2&quot;, with %Ln item, becomes the primary inventory again, and the primary inventory is opened. Records of your own that it holds now are kept beside it first.</numerusform>
            <numerusform>The data kept on %1 in &quot;%2&quot;, with %Ln items, becomes the primary inventory again, and the primary inventory is opened. Records of your own that it holds now are kept beside it first.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The primary inventory holds its data from before the sample data again, with %Ln item(s).</source>
        <translation>
            <numerusform>The primary inventory holds its data from before the sample data again, with %Ln item.</numerusform>
            <numerusform>The primary inventory holds its data from before the sample data again, with %Ln items.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The sample&apos;s %Ln file(s) were removed.</source>
        <translation>
            <numerusform>The sample&apos;s %Ln file was removed.</numerusform>
            <numerusform>The sample&apos;s %Ln files were removed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListReport</name>
    <message numerus="yes">
        <source>%1 - %Ln item(s)</source>
        <translation>
            <numerusform>%1 - %Ln item</numerusform>
            <numerusform>%1 - %Ln items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListedItemCells</name>
    <message numerus="yes">
        <source>%Ln item(s). Total current value: %1</source>
        <translation>
            <numerusform>%Ln item. Total current value: %1</numerusform>
            <numerusform>%Ln items. Total current value: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s). Current value: %1</source>
        <translation>
            <numerusform>%Ln item. Current value: %1</numerusform>
            <numerusform>%Ln items. Current value: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QNEntryViewController</name>
    <message numerus="yes">
        <source>Also keeps the recorded values of %Ln deleted item(s).</source>
        <translation>
            <numerusform>Also keeps the recorded value of %Ln deleted item.</numerusform>
            <numerusform>Also keeps the recorded values of %Ln deleted items.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SummaryReportPrintView</name>
    <message numerus="yes">
        <source>%1 - %Ln item(s)</source>
        <translation>
            <numerusform>%1 - %Ln item</numerusform>
            <numerusform>%1 - %Ln items</numerusform>
        </translation>
    </message>
</context>
</TS>
