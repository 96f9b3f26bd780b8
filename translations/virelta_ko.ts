<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="ko_KR">
<context>
    <name>ConvertPage</name>
    <message numerus="yes">
        <source>%n개</source>
        <translation>
            <numerusform>%n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 변환</source>
        <translation>
            <numerusform>%n개 변환</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DownloadInfoCard</name>
    <message numerus="yes">
        <source>플레이리스트: %n개 영상</source>
        <translation>
            <numerusform>플레이리스트: %n개 영상</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditMergePanel</name>
    <message numerus="yes">
        <source>%n개 파일 병합</source>
        <translation>
            <numerusform>%n개 파일 병합</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message numerus="yes">
        <source>%n개의 파일을 목록에서 제거하시겠습니까?</source>
        <translation>
            <numerusform>%n개의 파일을 목록에서 제거하시겠습니까?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 파일</source>
        <translation>
            <numerusform>%n개 파일</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 선택됨</source>
        <translation>
            <numerusform>%n개 선택됨</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 로딩 중...</source>
        <translation>
            <numerusform>%n개 로딩 중...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message numerus="yes">
        <source>%n개 기록 (전체 %1개)</source>
        <translation>
            <numerusform>%n개 기록 (전체 %1개)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QueueActivityLine</name>
    <message numerus="yes">
        <source>%n개 작업 중</source>
        <translation>
            <numerusform>%n개 작업 중</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QueuePage</name>
    <message numerus="yes">
        <source>이전 작업 %n개를 복원했습니다</source>
        <translation>
            <numerusform>이전 작업 %n개를 복원했습니다</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message numerus="yes">
        <source>%n개</source>
        <translation>
            <numerusform>%n개</numerusform>
        </translation>
    </message>
</context>
</TS>
