<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="ko_KR">
<context>
    <name>ActivityLog</name>
    <message>
        <source>플러그인 설치 완료: %1</source>
        <translation>プラグインをインストールしました: %1</translation>
    </message>
    <message>
        <source>플러그인 업데이트 완료: %1</source>
        <translation>プラグインをアップデートしました: %1</translation>
    </message>
    <message>
        <source>플러그인 제거: %1</source>
        <translation>プラグインをアンインストールしました: %1</translation>
    </message>
    <message>
        <source>플러그인 작업 실패: %1</source>
        <translation>プラグインの操作に失敗しました: %1</translation>
    </message>
    <message>
        <source>도구 설치 완료: %1</source>
        <translation>ツールをインストールしました: %1</translation>
    </message>
    <message>
        <source>도구 설치 실패: %1</source>
        <translation>ツールのインストールに失敗しました: %1</translation>
    </message>
    <message>
        <source>변환 시작: %1</source>
        <translation>変換開始: %1</translation>
    </message>
    <message>
        <source>변환 완료: %1</source>
        <translation>変換完了: %1</translation>
    </message>
    <message>
        <source>변환 실패: %1</source>
        <translation>変換失敗: %1</translation>
    </message>
    <message>
        <source>변환 취소: %1</source>
        <translation>変換キャンセル: %1</translation>
    </message>
    <message>
        <source>편집 완료: %1</source>
        <translation>編集完了: %1</translation>
    </message>
    <message>
        <source>편집 실패: %1</source>
        <translation>編集失敗: %1</translation>
    </message>
    <message>
        <source>편집 취소: %1</source>
        <translation>編集キャンセル: %1</translation>
    </message>
    <message>
        <source>다운로드 시작: %1</source>
        <translation>ダウンロード開始: %1</translation>
    </message>
    <message>
        <source>다운로드 완료: %1</source>
        <translation>ダウンロード完了: %1</translation>
    </message>
    <message>
        <source>다운로드 실패: %1</source>
        <translation>ダウンロード失敗: %1</translation>
    </message>
    <message>
        <source>다운로드 취소: %1</source>
        <translation>ダウンロードキャンセル: %1</translation>
    </message>
</context>
<context>
    <name>AudioCodec</name>
    <message>
        <source>스트림 복사</source>
        <translation>ストリームコピー</translation>
    </message>
</context>
<context>
    <name>AudioSettingsPanel</name>
    <message>
        <source>원본 복사</source>
        <translation>元のまま（コピー）</translation>
    </message>
    <message>
        <source>오디오 설정</source>
        <translation>オーディオ設定</translation>
    </message>
    <message>
        <source>원본 오디오 복사</source>
        <translation>オーディオを元のままコピー</translation>
    </message>
    <message>
        <source>재인코딩 없이 원본 오디오 스트림을 복사합니다</source>
        <translation>再エンコードせずに元のオーディオストリームをコピーします</translation>
    </message>
    <message>
        <source>변경</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>코덱</source>
        <translation>コーデック</translation>
    </message>
    <message>
        <source>비트레이트</source>
        <translation>ビットレート</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>채널</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>원본</source>
        <translation>元のまま</translation>
    </message>
    <message>
        <source>모노</source>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>스테레오</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>소리만 저장하는 포맷에서는 원본을 복사할 수 없습니다</source>
        <translation>音声のみを保存する形式では元のままコピーできません</translation>
    </message>
    <message>
        <source>가장 호환성 높음, MP4/MKV에 적합</source>
        <translation>互換性が最も高い、MP4/MKVに最適</translation>
    </message>
    <message>
        <source>널리 지원됨, 음악 파일에 적합</source>
        <translation>幅広く対応、音楽ファイルに最適</translation>
    </message>
    <message>
        <source>효율적 압축, WebM에 적합</source>
        <translation>効率的な圧縮、WebMに最適</translation>
    </message>
    <message>
        <source>무손실 압축, 음질 보존</source>
        <translation>ロスレス圧縮、音質を維持</translation>
    </message>
    <message>
        <source>무압축, 최고 품질</source>
        <translation>非圧縮、最高品質</translation>
    </message>
    <message>
        <source>작은 파일, 일반적인 품질</source>
        <translation>小さいファイル、標準的な品質</translation>
    </message>
    <message>
        <source>표준 품질, 대부분의 용도에 적합</source>
        <translation>標準品質、ほとんどの用途に最適</translation>
    </message>
    <message>
        <source>좋은 품질, 음악 감상용</source>
        <translation>良い品質、音楽鑑賞向け</translation>
    </message>
    <message>
        <source>높은 품질, 오디오파일용</source>
        <translation>高品質、オーディオファン向け</translation>
    </message>
    <message>
        <source>최고 품질, 전문 용도</source>
        <translation>最高品質、プロ向け</translation>
    </message>
</context>
<context>
    <name>CliApplication</name>
    <message>
        <source>미디어 파일의 형식, 길이, 크기, 스트림을 보여 줍니다</source>
        <translation>メディアファイルの形式、長さ、サイズ、ストリームを表示します</translation>
    </message>
    <message>
        <source>작업 큐로 파일을 변환합니다 (프리셋, 코덱, CRF)</source>
        <translation>キューでファイルを変換します（プリセット、コーデック、CRF）</translation>
    </message>
    <message>
        <source>자르기, 병합, 속도, 크기, 회전, 뒤집기</source>
        <translation>トリミング、結合、速度、サイズ変更、回転、反転</translation>
    </message>
    <message>
        <source>온라인 동영상을 내려받습니다</source>
        <translation>オンライン動画をダウンロードします</translation>
    </message>
    <message>
        <source>ffmpeg, ffprobe, yt-dlp를 확인하거나 설치합니다</source>
        <translation>ffmpeg、ffprobe、yt-dlpを確認またはインストールします</translation>
    </message>
    <message>
        <source>플러그인 목록, 설치, 제거, 업데이트</source>
        <translation>プラグインの一覧、インストール、削除、アップデート</translation>
    </message>
    <message>
        <source>알 수 없는 명령입니다: %1 (&apos;virelta --help&apos;로 명령 목록을 봅니다)</source>
        <translation>不明なコマンドです: %1（&apos;virelta --help&apos;でコマンド一覧を表示できます）</translation>
    </message>
    <message>
        <source>%1 (&apos;virelta %2 --help&apos;로 사용법을 봅니다)</source>
        <translation>%1（&apos;virelta %2 --help&apos;で使い方を表示できます）</translation>
    </message>
    <message>
        <source>virelta: 중지하는 중입니다… (한 번 더 누르면 바로 끝냅니다)</source>
        <translation>virelta: 停止しています…（もう一度押すとすぐに終了します）</translation>
    </message>
    <message>
        <source>사용법: virelta &lt;명령&gt; [옵션]

Virelta Pro의 명령줄 도구: 창에서 파일에 하는 일을 터미널에서 합니다.

명령:
</source>
        <translation>使い方: virelta &lt;コマンド&gt; [オプション]

Virelta Proのコマンドラインツール: ウィンドウでファイルに行う操作をターミナルで行います。

コマンド:
</translation>
    </message>
    <message>
        <source>
옵션:
  -h, --help     이 도움말 (명령 뒤에 쓰면 그 명령의 도움말)
  --version      버전

종료 코드: 0 모두 성공, 1 실패한 작업이 있음, 2 잘못된 명령줄, 130 Ctrl-C로 중지
</source>
        <translation>
オプション:
  -h, --help     このヘルプ（コマンドの後に付けると、そのコマンドのヘルプ）
  --version      バージョン

終了コード: 0 すべて成功、1 失敗したタスクあり、2 不正なコマンドライン、130 Ctrl-Cで停止
</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>이 도움말을 보여 줍니다</source>
        <translation>このヘルプを表示します</translation>
    </message>
    <message>
        <source>진단 메시지를 표준 오류에 함께 씁니다</source>
        <translation>診断メッセージも標準エラー出力に書き出します</translation>
    </message>
    <message>
        <source>사용법: virelta %1 %2

%3
</source>
        <translation>使い方: virelta %1 %2

%3
</translation>
    </message>
    <message>
        <source>
인자:
</source>
        <translation>
引数:
</translation>
    </message>
    <message>
        <source>
옵션:
</source>
        <translation>
オプション:
</translation>
    </message>
    <message>
        <source>%1부터 %2 사이의 정수</source>
        <translation>%1から%2までの整数</translation>
    </message>
    <message>
        <source>%1부터 %2 사이의 수</source>
        <translation>%1から%2までの数値</translation>
    </message>
    <message>
        <source>%1부터 %2 사이, 예: %3</source>
        <translation>%1から%2まで、例: %3</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos;은(는) 쓸 수 없습니다 (%3)</source>
        <translation>--%1: &apos;%2&apos;は使用できません（%3）</translation>
    </message>
    <message>
        <source>가능한 값: </source>
        <translation>指定できる値: </translation>
    </message>
</context>
<context>
    <name>CompletionActions</name>
    <message>
        <source>변환 완료</source>
        <translation>変換完了</translation>
    </message>
    <message>
        <source>편집 완료</source>
        <translation>編集完了</translation>
    </message>
    <message>
        <source>다운로드 완료</source>
        <translation>ダウンロード完了</translation>
    </message>
</context>
<context>
    <name>ConvertCommand</name>
    <message>
        <source>FILE… [옵션]</source>
        <translation>FILE… [オプション]</translation>
    </message>
    <message>
        <source>파일마다 변환 작업을 만들어 작업 큐로 실행합니다. 출력은 창에서와 같이 입력 옆에
&apos;{이름}_converted_{밀리초}.{확장자}&apos;로 씁니다 (--output-dir이면 그 폴더에).</source>
        <translation>ファイルごとに変換タスクを作成し、キューで実行します。出力はウィンドウと同じく入力ファイルと同じ場所に
&apos;{名前}_converted_{ミリ秒}.{拡張子}&apos;として書き出します（--output-dirを指定した場合はそのフォルダーに）。</translation>
    </message>
    <message>
        <source>변환할 미디어 파일</source>
        <translation>変換するメディアファイル</translation>
    </message>
    <message>
        <source>빠른 프리셋: </source>
        <translation>クイックプリセット: </translation>
    </message>
    <message>
        <source>출력 컨테이너: </source>
        <translation>出力形式: </translation>
    </message>
    <message>
        <source>비디오 코덱: </source>
        <translation>ビデオコーデック: </translation>
    </message>
    <message>
        <source>품질 CRF, 0(최고)부터 51</source>
        <translation>品質CRF、0（最高）から51まで</translation>
    </message>
    <message>
        <source>비디오 비트레이트, 예: 2500k, 2.5M 또는 2500000 (100k부터 500M)</source>
        <translation>ビデオビットレート、例: 2500k, 2.5Mまたは2500000（100kから500Mまで）</translation>
    </message>
    <message>
        <source>목표 파일 크기(MB), 0.1부터 100000, 예: 25 또는 8.5</source>
        <translation>目標ファイルサイズ (MB)、0.1から100000まで、例: 25または8.5</translation>
    </message>
    <message>
        <source>출력 해상도: 너비x높이 (예: 1280x720) 또는 2160p, 1440p, 1080p, 720p, 480p</source>
        <translation>出力解像度: 幅x高さ（例: 1280x720）または2160p, 1440p, 1080p, 720p, 480p</translation>
    </message>
    <message>
        <source>인코딩 속도: </source>
        <translation>エンコード速度: </translation>
    </message>
    <message>
        <source>하드웨어 가속: </source>
        <translation>ハードウェアアクセラレーション: </translation>
    </message>
    <message>
        <source>2패스 인코딩 (비트레이트·목표 크기에서 더 정확한 크기)</source>
        <translation>2パスエンコード（ビットレート・目標サイズ指定時にサイズがより正確になります）</translation>
    </message>
    <message>
        <source>오디오 코덱: </source>
        <translation>オーディオコーデック: </translation>
    </message>
    <message>
        <source>오디오 비트레이트, 예: 192k 또는 192000</source>
        <translation>オーディオビットレート、例: 192kまたは192000</translation>
    </message>
    <message>
        <source>출력 폴더 (없으면 만듭니다)</source>
        <translation>出力フォルダー（なければ作成します）</translation>
    </message>
    <message>
        <source>동시에 실행할 작업 수, 1부터 8 (기본: 설정의 동시 작업 수)</source>
        <translation>同時に実行するタスク数、1から8まで（既定: 設定の同時タスク数）</translation>
    </message>
    <message>
        <source>출력 파일이 이미 있으면 바꿉니다 (없으면 그 파일은 거부합니다)</source>
        <translation>出力ファイルがすでにあれば上書きします（指定しない場合、そのファイルは拒否されます）</translation>
    </message>
    <message>
        <source>끝에 결과 요약을 JSON으로 씁니다</source>
        <translation>最後に結果の概要をJSONで書き出します</translation>
    </message>
    <message>
        <source>폴더가 아닌 파일입니다</source>
        <translation>フォルダーではなくファイルです</translation>
    </message>
    <message>
        <source>변환할 파일</source>
        <translation>変換するファイル</translation>
    </message>
    <message>
        <source>출력 파일이 이미 있습니다: %1 (바꾸려면 --overwrite를 지정하세요)</source>
        <translation>出力ファイルがすでに存在します: %1（上書きするには--overwriteを指定してください）</translation>
    </message>
    <message>
        <source>대기 중</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>: 품질은 한 가지로만 정할 수 있습니다 (--crf, --video-bitrate, --target-size 중 하나)</source>
        <translation>: 品質は1つの方法でしか指定できません（--crf, --video-bitrate, --target-sizeのいずれか1つ）</translation>
    </message>
    <message>
        <source>비디오가 없는 출력입니다; --video-codec도 지정하세요</source>
        <translation>ビデオのない出力です。--video-codecも指定してください</translation>
    </message>
    <message>
        <source>너비x높이 (각 %1부터 %2 사이의 짝수) 또는 2160p, 1440p, 1080p, 720p, 480p</source>
        <translation>幅x高さ（それぞれ%1から%2までの偶数）または2160p, 1440p, 1080p, 720p, 480p</translation>
    </message>
    <message>
        <source>가능한 값: </source>
        <translation>指定できる値: </translation>
    </message>
</context>
<context>
    <name>ConvertPage</name>
    <message>
        <source>닫기</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>파일 목록</source>
        <translation>ファイルリスト</translation>
    </message>
    <message>
        <source>파일 추가</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>모두 선택</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>선택 해제</source>
        <translation>選択を解除</translation>
    </message>
    <message>
        <source>원본 파일과 같은 위치로</source>
        <translation>元のファイルと同じ場所に戻す</translation>
    </message>
    <message>
        <source>변경</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>빠른 프리셋</source>
        <translation>クイックプリセット</translation>
    </message>
    <message>
        <source>출력 포맷</source>
        <translation>出力形式</translation>
    </message>
    <message>
        <source>출력 위치</source>
        <translation>出力先</translation>
    </message>
    <message>
        <source>비디오 설정</source>
        <translation>ビデオ設定</translation>
    </message>
    <message>
        <source>오디오 설정</source>
        <translation>オーディオ設定</translation>
    </message>
    <message>
        <source>진행 중인 작업 없음</source>
        <translation>処理中のタスクなし</translation>
    </message>
    <message>
        <source>파일을 선택하고 변환을 시작하세요</source>
        <translation>ファイルを選択して変換を開始してください</translation>
    </message>
    <message>
        <source>새 변환</source>
        <translation>新しい変換</translation>
    </message>
    <message>
        <source>설정으로</source>
        <translation>設定に戻る</translation>
    </message>
    <message>
        <source>설정</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>진행률</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>큐에 추가</source>
        <translation>キューに追加</translation>
    </message>
    <message>
        <source>선택한 파일을 작업 큐에 추가합니다</source>
        <translation>選択したファイルをキューに追加します</translation>
    </message>
    <message>
        <source>중지</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>변환 시작</source>
        <translation>変換開始</translation>
    </message>
    <message>
        <source>%1 파일에는 소리만 저장됩니다. 비디오를 넣으려면 출력 포맷에서 MP4, MKV, WebM, MOV 중 하나를 고르세요.</source>
        <translation>%1ファイルには音声のみが保存されます。ビデオを含めるには、出力形式でMP4、MKV、WebM、MOVのいずれかを選んでください。</translation>
    </message>
    <message>
        <source>원본 파일과 같은 위치</source>
        <translation>元のファイルと同じ場所</translation>
    </message>
    <message>
        <source>변환 진행 중</source>
        <translation>変換処理中</translation>
    </message>
    <message>
        <source>변환 완료</source>
        <translation>変換完了</translation>
    </message>
    <message>
        <source>완료 %1 · 실패 %2 · 취소 %3</source>
        <translation>完了 %1 · 失敗 %2 · キャンセル %3</translation>
    </message>
    <message>
        <source>변환 작업을 만들지 못했습니다: %1</source>
        <translation>変換タスクを作成できませんでした: %1</translation>
    </message>
    <message>
        <source>큐에 추가하지 못했습니다: %1</source>
        <translation>キューに追加できませんでした: %1</translation>
    </message>
    <message>
        <source>폴더 선택 창을 열 수 없습니다</source>
        <translation>フォルダー選択ダイアログを開けません</translation>
    </message>
    <message>
        <source>폴더 선택 창을 열 수 없습니다: %1</source>
        <translation>フォルダー選択ダイアログを開けません: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n개</source>
        <translation>
            <numerusform>%n個</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 변환</source>
        <translation>
            <numerusform>%n個を変換</numerusform>
        </translation>
    </message>
    <message>
        <source>변환 설정</source>
        <translation>変換設定</translation>
    </message>
</context>
<context>
    <name>ConvertPreset</name>
    <message>
        <source>스마트폰</source>
        <translation>スマートフォン</translation>
    </message>
    <message>
        <source>메신저</source>
        <translation>メッセンジャー</translation>
    </message>
    <message>
        <source>이메일</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>MP3 추출</source>
        <translation>MP3抽出</translation>
    </message>
    <message>
        <source>FLAC 추출</source>
        <translation>FLAC抽出</translation>
    </message>
    <message>
        <source>무손실 복사</source>
        <translation>ロスレスコピー</translation>
    </message>
</context>
<context>
    <name>ConvertProvider</name>
    <message>
        <source>%1 — 다른 출력 폴더를 고르세요</source>
        <translation>%1 — 別の出力フォルダーを選んでください</translation>
    </message>
</context>
<context>
    <name>ConvertTaskItem</name>
    <message>
        <source>완료 · %1</source>
        <translation>完了 · %1</translation>
    </message>
</context>
<context>
    <name>ConvertTaskListModel</name>
    <message>
        <source>취소 중...</source>
        <translation>キャンセル中...</translation>
    </message>
</context>
<context>
    <name>DependencyManager</name>
    <message>
        <source>확인할 체크섬이 없어 설치하지 않습니다: %1</source>
        <translation>照合するチェックサムがないため、インストールしません: %1</translation>
    </message>
    <message>
        <source>도구 폴더를 만들 수 없습니다: %1</source>
        <translation>ツールフォルダーを作成できません: %1</translation>
    </message>
    <message>
        <source>체크섬 목록에 이 파일이 없습니다: %1</source>
        <translation>チェックサム一覧にこのファイルがありません: %1</translation>
    </message>
    <message>
        <source>내려받은 압축 파일에 %1이(가) 없습니다: %2</source>
        <translation>ダウンロードしたアーカイブに%1がありません: %2</translation>
    </message>
    <message>
        <source>내려받은 파일이 없습니다: %1</source>
        <translation>ダウンロードしたファイルがありません: %1</translation>
    </message>
    <message>
        <source>내려받은 파일을 읽을 수 없습니다: %1</source>
        <translation>ダウンロードしたファイルを読み取れません: %1</translation>
    </message>
    <message>
        <source>도구 폴더에 쓸 수 없습니다: %1</source>
        <translation>ツールフォルダーに書き込めません: %1</translation>
    </message>
</context>
<context>
    <name>DependencySettingsPanel</name>
    <message>
        <source>설치 필요</source>
        <translation>インストールが必要</translation>
    </message>
    <message>
        <source>처리 중...</source>
        <translation>処理中...</translation>
    </message>
    <message>
        <source>설치되지 않음</source>
        <translation>未インストール</translation>
    </message>
    <message>
        <source>재설치</source>
        <translation>再インストール</translation>
    </message>
    <message>
        <source>다운로드</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DiskSpace</name>
    <message>
        <source>디스크 공간이 부족합니다 (%1 남음, 약 %2 필요)</source>
        <translation>ディスク容量が不足しています（残り %1、約 %2 必要）</translation>
    </message>
</context>
<context>
    <name>DownloadCommand</name>
    <message>
        <source>URL… [옵션]</source>
        <translation>URL… [オプション]</translation>
    </message>
    <message>
        <source>온라인 동영상을 yt-dlp로 내려받습니다. 주소마다 작업이 하나씩 만들어져 차례로 진행됩니다.</source>
        <translation>オンライン動画をyt-dlpでダウンロードします。アドレスごとにタスクが1つずつ作成され、順番に処理されます。</translation>
    </message>
    <message>
        <source>동영상 페이지 주소</source>
        <translation>動画ページのアドレス</translation>
    </message>
    <message>
        <source>저장할 폴더 (기본: 현재 폴더, 없으면 만듭니다)</source>
        <translation>保存先フォルダー（既定: 現在のフォルダー、なければ作成します）</translation>
    </message>
    <message>
        <source>오디오만 MP3로 내려받습니다</source>
        <translation>オーディオのみMP3でダウンロードします</translation>
    </message>
    <message>
        <source>정확한 포맷 ID (품질 선택보다 우선)</source>
        <translation>正確な形式ID（品質の選択より優先）</translation>
    </message>
    <message>
        <source>품질: </source>
        <translation>品質: </translation>
    </message>
    <message>
        <source> (기본: best)</source>
        <translation> (既定: best)</translation>
    </message>
    <message>
        <source>자막(ko, en)을 함께 내려받아 파일에 넣습니다</source>
        <translation>字幕（ko, en）も一緒にダウンロードしてファイルに埋め込みます</translation>
    </message>
    <message>
        <source>썸네일을 파일에 넣지 않습니다</source>
        <translation>サムネイルをファイルに埋め込みません</translation>
    </message>
    <message>
        <source>끝에 결과 요약을 JSON으로 씁니다</source>
        <translation>最後に結果の概要をJSONで書き出します</translation>
    </message>
    <message>
        <source>내려받을 주소를 하나 이상 지정하세요</source>
        <translation>ダウンロードするアドレスを1つ以上指定してください</translation>
    </message>
    <message>
        <source>--audio는 --format, --quality, --subs와 함께 쓸 수 없습니다</source>
        <translation>--audioは--format, --quality, --subsと同時に使用できません</translation>
    </message>
    <message>
        <source>빈 포맷 ID</source>
        <translation>空の形式ID</translation>
    </message>
    <message>
        <source>가능한 값: </source>
        <translation>指定できる値: </translation>
    </message>
</context>
<context>
    <name>DownloadFileTypes</name>
    <message>
        <source>허용되지 않는 파일 형식입니다: %1</source>
        <translation>許可されていないファイル形式です: %1</translation>
    </message>
</context>
<context>
    <name>DownloadFormatSelector</name>
    <message>
        <source>추천</source>
        <translation>おすすめ</translation>
    </message>
    <message>
        <source>비디오</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>오디오</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>품질 선택</source>
        <translation>品質の選択</translation>
    </message>
    <message>
        <source>최고 품질 포맷</source>
        <translation>最高品質の形式</translation>
    </message>
    <message>
        <source>사용 가능한 비디오 포맷이 없습니다</source>
        <translation>利用できるビデオ形式がありません</translation>
    </message>
    <message>
        <source>기타</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>사용 가능한 오디오 포맷이 없습니다</source>
        <translation>利用できるオーディオ形式がありません</translation>
    </message>
    <message>
        <source>포맷 목록</source>
        <translation>形式一覧</translation>
    </message>
</context>
<context>
    <name>DownloadInfoCard</name>
    <message>
        <source> 조회</source>
        <translation> 回視聴</translation>
    </message>
    <message numerus="yes">
        <source>플레이리스트: %n개 영상</source>
        <translation>
            <numerusform>プレイリスト: %n本の動画</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DownloadPage</name>
    <message>
        <source>YouTube, Twitter 등 다양한 사이트에서 비디오를 다운로드합니다</source>
        <translation>YouTubeやTwitterなど、さまざまなサイトから動画をダウンロードします</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>출력 폴더</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>선택</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>비디오 정보를 가져오는 중...</source>
        <translation>動画の情報を取得中...</translation>
    </message>
    <message>
        <source>다운로드 옵션</source>
        <translation>ダウンロードオプション</translation>
    </message>
    <message>
        <source>추가 옵션</source>
        <translation>追加オプション</translation>
    </message>
    <message>
        <source>자막 다운로드</source>
        <translation>字幕をダウンロード</translation>
    </message>
    <message>
        <source>사용 가능한 자막을 함께 다운로드</source>
        <translation>利用できる字幕も一緒にダウンロード</translation>
    </message>
    <message>
        <source>썸네일 내장</source>
        <translation>サムネイルを埋め込む</translation>
    </message>
    <message>
        <source>파일에 썸네일을 포함</source>
        <translation>ファイルにサムネイルを含める</translation>
    </message>
    <message>
        <source>다운로드</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>오디오만</source>
        <translation>オーディオのみ</translation>
    </message>
    <message>
        <source>다운로드 목록</source>
        <translation>ダウンロードリスト</translation>
    </message>
    <message>
        <source>완료 항목 삭제</source>
        <translation>完了した項目を削除</translation>
    </message>
    <message>
        <source>다운로드 목록이 비어 있습니다</source>
        <translation>ダウンロードリストは空です</translation>
    </message>
    <message>
        <source>URL 붙여넣기</source>
        <translation>URLを貼り付け</translation>
    </message>
    <message>
        <source>모두 취소</source>
        <translation>すべてキャンセル</translation>
    </message>
    <message>
        <source>다운로드 위치 선택</source>
        <translation>ダウンロード先を選択</translation>
    </message>
    <message>
        <source>폴더 선택 창을 열 수 없습니다</source>
        <translation>フォルダー選択ダイアログを開けません</translation>
    </message>
    <message>
        <source>폴더를 선택하지 못했습니다: %1</source>
        <translation>フォルダーを選択できませんでした: %1</translation>
    </message>
    <message>
        <source>다운로드를 취소하지 못했습니다: %1</source>
        <translation>ダウンロードをキャンセルできませんでした: %1</translation>
    </message>
    <message>
        <source>이미 끝난 다운로드입니다</source>
        <translation>すでに終了したダウンロードです</translation>
    </message>
    <message>
        <source>목록에 없는 다운로드입니다</source>
        <translation>リストにないダウンロードです</translation>
    </message>
    <message>
        <source>다운로드를 모두 취소하지 못했습니다: %1</source>
        <translation>ダウンロードをすべてキャンセルできませんでした: %1</translation>
    </message>
    <message>
        <source>다운로드 설정</source>
        <translation>ダウンロード設定</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>開く</translation>
    </message>
</context>
<context>
    <name>DownloadProvider</name>
    <message>
        <source>URL을 입력하세요</source>
        <translation>URLを入力してください</translation>
    </message>
    <message>
        <source>정보를 가져올 수 없습니다: %1</source>
        <translation>情報を取得できません: %1</translation>
    </message>
    <message>
        <source>출력 폴더를 선택하세요</source>
        <translation>出力フォルダーを選択してください</translation>
    </message>
    <message>
        <source>URL과 출력 폴더를 확인하세요</source>
        <translation>URLと出力フォルダーを確認してください</translation>
    </message>
    <message>
        <source>다운로드 시작 실패: %1</source>
        <translation>ダウンロードを開始できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>DownloadQuality</name>
    <message>
        <source>최고 품질</source>
        <translation>最高品質</translation>
    </message>
    <message>
        <source>고품질 (1080p)</source>
        <translation>高品質 (1080p)</translation>
    </message>
    <message>
        <source>중간 (720p)</source>
        <translation>中品質 (720p)</translation>
    </message>
    <message>
        <source>저품질 (480p)</source>
        <translation>低品質 (480p)</translation>
    </message>
    <message>
        <source>최저 (360p)</source>
        <translation>最低 (360p)</translation>
    </message>
</context>
<context>
    <name>DownloadService</name>
    <message>
        <source>열 파일이 없습니다</source>
        <translation>開くファイルがありません</translation>
    </message>
    <message>
        <source>파일 형식을 확인할 수 없어 열지 않았습니다</source>
        <translation>ファイル形式を確認できないため、開きませんでした</translation>
    </message>
    <message>
        <source>미디어 파일이 아니어서 열지 않았습니다</source>
        <translation>メディアファイルではないため、開きませんでした</translation>
    </message>
</context>
<context>
    <name>DownloadTaskListModel</name>
    <message>
        <source>MP3 오디오</source>
        <translation>MP3オーディオ</translation>
    </message>
    <message>
        <source>포맷 %1</source>
        <translation>形式 %1</translation>
    </message>
</context>
<context>
    <name>DownloadTaskStatus</name>
    <message>
        <source>대기 중</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>정보 가져오는 중</source>
        <translation>情報を取得中</translation>
    </message>
    <message>
        <source>다운로드 중</source>
        <translation>ダウンロード中</translation>
    </message>
    <message>
        <source>처리 중</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>キャンセル済み</translation>
    </message>
</context>
<context>
    <name>EditCommand</name>
    <message>
        <source>--start와 --end 사이만 남깁니다</source>
        <translation>--startから--endまでの区間だけを残します</translation>
    </message>
    <message>
        <source>FILE --start TIME --end TIME [--mode lossless|precise] [옵션]</source>
        <translation>FILE --start TIME --end TIME [--mode lossless|precise] [オプション]</translation>
    </message>
    <message>
        <source>여러 파일을 순서대로 이어 붙입니다 (형식이 같으면 스트림 복사, 다르면 첫 파일 형식으로 다시 인코딩)</source>
        <translation>複数のファイルを順番につなぎ合わせます（形式が同じならストリームコピー、異なれば最初のファイルの形式で再エンコード）</translation>
    </message>
    <message>
        <source>FILE FILE… [옵션]</source>
        <translation>FILE FILE… [オプション]</translation>
    </message>
    <message>
        <source>재생 속도를 바꿉니다 (0.25배부터 4배)</source>
        <translation>再生速度を変更します（0.25倍から4倍まで）</translation>
    </message>
    <message>
        <source>FILE --factor F [옵션]</source>
        <translation>FILE --factor F [オプション]</translation>
    </message>
    <message>
        <source>해상도를 바꿉니다 (기본: 비율 유지, 여백 추가)</source>
        <translation>解像度を変更します（既定: 縦横比を維持し、余白を追加）</translation>
    </message>
    <message>
        <source>FILE --width W --height H [--stretch] [옵션]</source>
        <translation>FILE --width W --height H [--stretch] [オプション]</translation>
    </message>
    <message>
        <source>회전합니다</source>
        <translation>回転します</translation>
    </message>
    <message>
        <source>FILE --angle A [옵션]</source>
        <translation>FILE --angle A [オプション]</translation>
    </message>
    <message>
        <source>뒤집습니다</source>
        <translation>反転します</translation>
    </message>
    <message>
        <source>FILE --direction D [옵션]</source>
        <translation>FILE --direction D [オプション]</translation>
    </message>
    <message>
        <source>--%1을(를) 지정하세요</source>
        <translation>--%1を指定してください</translation>
    </message>
    <message>
        <source>편집을 지정하세요: </source>
        <translation>編集の種類を指定してください: </translation>
    </message>
    <message>
        <source>알 수 없는 편집입니다: %1 (가능한 값: %2)</source>
        <translation>不明な編集です: %1（指定できる値: %2）</translation>
    </message>
    <message>
        <source>이어 붙일 파일, 순서대로</source>
        <translation>つなぎ合わせるファイル（この順番で）</translation>
    </message>
    <message>
        <source>편집할 미디어 파일</source>
        <translation>編集するメディアファイル</translation>
    </message>
    <message>
        <source>시작 시각: 초, 분:초 또는 시:분:초 (소수 가능)</source>
        <translation>開始時刻: 秒、分:秒または時:分:秒（小数可）</translation>
    </message>
    <message>
        <source>끝 시각 (시작보다 뒤)</source>
        <translation>終了時刻（開始より後）</translation>
    </message>
    <message>
        <source>lossless (빠름, 키프레임에서 자름, 기본) 또는 precise (재인코딩)</source>
        <translation>lossless（高速、キーフレームでカット、既定）またはprecise（再エンコード）</translation>
    </message>
    <message>
        <source>속도 배율, 0.25부터 4</source>
        <translation>速度の倍率、0.25から4まで</translation>
    </message>
    <message>
        <source>너비 (픽셀)</source>
        <translation>幅（ピクセル）</translation>
    </message>
    <message>
        <source>높이 (픽셀)</source>
        <translation>高さ（ピクセル）</translation>
    </message>
    <message>
        <source>비율을 유지하지 않고 정확히 그 크기로 늘립니다</source>
        <translation>縦横比を維持せず、指定したサイズに正確に引き伸ばします</translation>
    </message>
    <message>
        <source>회전: </source>
        <translation>回転: </translation>
    </message>
    <message>
        <source>뒤집기: </source>
        <translation>反転: </translation>
    </message>
    <message>
        <source>출력 파일 (기본: 첫 파일 옆에 &apos;{이름}_merged_{밀리초}.{확장자}&apos;)</source>
        <translation>出力ファイル（既定: 最初のファイルと同じ場所に&apos;{名前}_merged_{ミリ秒}.{拡張子}&apos;）</translation>
    </message>
    <message>
        <source>출력 파일 (기본: 입력 옆에 &apos;{이름}_{편집}_{밀리초}.{확장자}&apos;)</source>
        <translation>出力ファイル（既定: 入力ファイルと同じ場所に&apos;{名前}_{編集}_{ミリ秒}.{拡張子}&apos;）</translation>
    </message>
    <message>
        <source>출력 파일이 이미 있으면 바꿉니다 (없으면 거부합니다)</source>
        <translation>出力ファイルがすでにあれば上書きします（指定しない場合は拒否します）</translation>
    </message>
    <message>
        <source>끝에 결과 요약을 JSON으로 씁니다</source>
        <translation>最後に結果の概要をJSONで書き出します</translation>
    </message>
    <message>
        <source>merge에는 두 개 이상의 파일이 필요합니다</source>
        <translation>mergeには2つ以上のファイルが必要です</translation>
    </message>
    <message>
        <source>%1은(는) 파일 하나만 받습니다</source>
        <translation>%1に指定できるファイルは1つだけです</translation>
    </message>
    <message>
        <source>편집할 파일</source>
        <translation>編集するファイル</translation>
    </message>
    <message>
        <source>예: 90, 1:30, 00:01:30.5</source>
        <translation>例: 90, 1:30, 00:01:30.5</translation>
    </message>
    <message>
        <source>--start보다 뒤여야 합니다</source>
        <translation>--startより後である必要があります</translation>
    </message>
    <message>
        <source>입력 파일과 같은 파일입니다</source>
        <translation>入力ファイルと同じファイルです</translation>
    </message>
    <message>
        <source>이미 있는 파일입니다; 바꾸려면 --overwrite를 지정하세요</source>
        <translation>すでに存在するファイルです。上書きするには--overwriteを指定してください</translation>
    </message>
    <message>
        <source>사용법: virelta edit &lt;편집&gt; FILE… [옵션]

미디어 파일에 고정된 편집을 ffmpeg 한 번으로 합니다. -o가 없으면 출력은 입력 옆에 씁니다.

편집:
</source>
        <translation>使い方: virelta edit &lt;編集&gt; FILE… [オプション]

メディアファイルに定型の編集をffmpegの1回の実行で行います。-oがなければ、出力は入力ファイルと同じ場所に書き出します。

編集:
</translation>
    </message>
    <message>
        <source>
&apos;virelta edit &lt;편집&gt; --help&apos;로 각 편집의 옵션을 봅니다.
</source>
        <translation>
&apos;virelta edit &lt;編集&gt; --help&apos;で各編集のオプションを表示できます。
</translation>
    </message>
</context>
<context>
    <name>EditFileCard</name>
    <message>
        <source>변경</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>파일 없음</source>
        <translation>ファイルなし</translation>
    </message>
</context>
<context>
    <name>EditInputCheck</name>
    <message>
        <source>종료 시간을 입력하세요</source>
        <translation>終了時間を入力してください</translation>
    </message>
    <message>
        <source>종료 시간은 시작 시간보다 뒤여야 합니다</source>
        <translation>終了時間は開始時間より後にしてください</translation>
    </message>
    <message>
        <source>영상 길이(%1)를 넘습니다</source>
        <translation>動画の長さ（%1）を超えています</translation>
    </message>
    <message>
        <source>병합하려면 파일을 두 개 이상 추가하세요</source>
        <translation>結合するには、ファイルを2つ以上追加してください</translation>
    </message>
    <message>
        <source>너비와 높이는 %1–%2 픽셀이어야 합니다</source>
        <translation>幅と高さは%1–%2ピクセルにしてください</translation>
    </message>
    <message>
        <source>짝수로 맞췄습니다: %1×%2</source>
        <translation>偶数に調整しました: %1×%2</translation>
    </message>
    <message>
        <source>%1 · 오디오만</source>
        <translation>%1 · オーディオのみ</translation>
    </message>
</context>
<context>
    <name>EditMergePanel</name>
    <message>
        <source>파일 병합</source>
        <translation>ファイルの結合</translation>
    </message>
    <message>
        <source>여러 파일을 순서대로 하나로 합칩니다.</source>
        <translation>複数のファイルを順番に1つに結合します。</translation>
    </message>
    <message>
        <source>파일 추가</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>형식이 다른 파일이 있어 다시 인코딩합니다</source>
        <translation>形式の異なるファイルがあるため、再エンコードします</translation>
    </message>
    <message>
        <source>%1번째</source>
        <translation>%1番目</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>削除</translation>
    </message>
    <message numerus="yes">
        <source>%n개 파일 병합</source>
        <translation>
            <numerusform>%n個のファイルを結合</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditPage</name>
    <message>
        <source>트리밍</source>
        <translation>トリミング</translation>
    </message>
    <message>
        <source>회전/뒤집기</source>
        <translation>回転/反転</translation>
    </message>
    <message>
        <source>크기 조정</source>
        <translation>サイズ変更</translation>
    </message>
    <message>
        <source>속도</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>병합</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>편집할 파일을 선택하세요</source>
        <translation>編集するファイルを選択してください</translation>
    </message>
    <message>
        <source>파일 열기</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>내보내기</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>파일을 확인하는 중...</source>
        <translation>ファイルを確認中...</translation>
    </message>
    <message>
        <source>트리밍 내보내기</source>
        <translation>トリミングを書き出し</translation>
    </message>
    <message>
        <source>회전 내보내기</source>
        <translation>回転を書き出し</translation>
    </message>
    <message>
        <source>뒤집기 내보내기</source>
        <translation>反転を書き出し</translation>
    </message>
    <message>
        <source>크기 조정 내보내기</source>
        <translation>サイズ変更を書き出し</translation>
    </message>
    <message>
        <source>속도 변경 내보내기</source>
        <translation>速度変更を書き出し</translation>
    </message>
    <message>
        <source>병합 내보내기</source>
        <translation>結合を書き出し</translation>
    </message>
    <message>
        <source>편집 종류</source>
        <translation>編集の種類</translation>
    </message>
    <message>
        <source>회전/뒤집기 내보내기…</source>
        <translation>回転/反転を書き出し…</translation>
    </message>
    <message>
        <source>회전 내보내기 (%1)</source>
        <translation>回転を書き出し（%1）</translation>
    </message>
    <message>
        <source>뒤집기 내보내기 (%1)</source>
        <translation>反転を書き出し（%1）</translation>
    </message>
</context>
<context>
    <name>EditProvider</name>
    <message>
        <source>미디어 파일이 아닙니다: %1</source>
        <translation>メディアファイルではありません: %1</translation>
    </message>
    <message>
        <source>파일을 찾을 수 없습니다: %1</source>
        <translation>ファイルが見つかりません: %1</translation>
    </message>
</context>
<context>
    <name>EditResizePanel</name>
    <message>
        <source>해상도 프리셋</source>
        <translation>解像度プリセット</translation>
    </message>
    <message>
        <source>사용자 정의</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>너비</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>높이</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>비율 유지</source>
        <translation>縦横比を維持</translation>
    </message>
    <message>
        <source>원본 비율을 유지하며 레터박스 추가</source>
        <translation>元の縦横比を維持してレターボックスを追加</translation>
    </message>
    <message>
        <source>%1×%2로 변경</source>
        <translation>%1×%2に変更</translation>
    </message>
</context>
<context>
    <name>EditRunStatus</name>
    <message>
        <source>중지</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>폴더에서 보기</source>
        <translation>フォルダーで表示</translation>
    </message>
    <message>
        <source>편집 중... %1%</source>
        <translation>編集中... %1%</translation>
    </message>
    <message>
        <source>편집 중...</source>
        <translation>編集中...</translation>
    </message>
    <message>
        <source>실패: %1</source>
        <translation>失敗: %1</translation>
    </message>
    <message>
        <source>완료: %1</source>
        <translation>完了: %1</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <source>알 수 없는 오류</source>
        <translation>不明なエラー</translation>
    </message>
</context>
<context>
    <name>EditSpeedPanel</name>
    <message>
        <source>재생 속도</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>느림</source>
        <translation>低速</translation>
    </message>
    <message>
        <source>빠름</source>
        <translation>高速</translation>
    </message>
    <message>
        <source>속도 변경 적용</source>
        <translation>速度変更を適用</translation>
    </message>
    <message>
        <source>%1× 속도</source>
        <translation>%1倍速</translation>
    </message>
    <message>
        <source>속도</source>
        <translation>速度</translation>
    </message>
</context>
<context>
    <name>EditTaskStatus</name>
    <message>
        <source>진행 중</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <source>대기 중</source>
        <translation>待機中</translation>
    </message>
</context>
<context>
    <name>EditTransformPanel</name>
    <message>
        <source>회전</source>
        <translation>回転</translation>
    </message>
    <message>
        <source>회전 적용</source>
        <translation>回転を適用</translation>
    </message>
    <message>
        <source>뒤집기</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>뒤집기 적용</source>
        <translation>反転を適用</translation>
    </message>
</context>
<context>
    <name>EditTrimPanel</name>
    <message>
        <source>트리밍 범위</source>
        <translation>トリミング範囲</translation>
    </message>
    <message>
        <source>시작 시간</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>종료 시간</source>
        <translation>終了時間</translation>
    </message>
    <message>
        <source>트리밍 모드</source>
        <translation>トリミングモード</translation>
    </message>
    <message>
        <source>무손실 (빠름)</source>
        <translation>ロスレス（高速）</translation>
    </message>
    <message>
        <source>스트림을 복사해 빠르게 자릅니다. 키프레임에서 잘립니다.</source>
        <translation>ストリームをコピーして高速にカットします。キーフレームの位置でカットされます。</translation>
    </message>
    <message>
        <source>정밀 (느림)</source>
        <translation>精密（低速）</translation>
    </message>
    <message>
        <source>다시 인코딩해 지정한 시간에 정확히 자릅니다.</source>
        <translation>再エンコードして、指定した時間で正確にカットします。</translation>
    </message>
    <message>
        <source>트리밍 실행</source>
        <translation>トリミングを実行</translation>
    </message>
    <message>
        <source>무손실 자르기는 시작 시간 앞의 키프레임(%1초)에서 시작합니다. 정확히 자르려면 &quot;정밀&quot;을 선택하세요.</source>
        <translation>ロスレスのカットは開始時間より前のキーフレーム（%1秒）から始まります。正確にカットするには「精密」を選択してください。</translation>
    </message>
</context>
<context>
    <name>EncodingPreset</name>
    <message>
        <source>초고속</source>
        <translation>超高速</translation>
    </message>
    <message>
        <source>매우 빠름</source>
        <translation>非常に高速</translation>
    </message>
    <message>
        <source>아주 빠름</source>
        <translation>かなり高速</translation>
    </message>
    <message>
        <source>더 빠름</source>
        <translation>より高速</translation>
    </message>
    <message>
        <source>빠름</source>
        <translation>高速</translation>
    </message>
    <message>
        <source>보통</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>느림</source>
        <translation>低速</translation>
    </message>
    <message>
        <source>더 느림</source>
        <translation>より低速</translation>
    </message>
    <message>
        <source>아주 느림</source>
        <translation>非常に低速</translation>
    </message>
</context>
<context>
    <name>FFmpegWrapper</name>
    <message>
        <source>하드웨어 인코더를 사용할 수 없어 소프트웨어로 변환했습니다</source>
        <translation>ハードウェアエンコーダーを使用できないため、ソフトウェアで変換しました</translation>
    </message>
    <message>
        <source>목표 크기에 맞추지 못했습니다: %1 (목표 %2)</source>
        <translation>目標サイズに収まりませんでした: %1（目標 %2）</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>주소에서 영상을 찾을 수 없습니다 (HTTP %1)</source>
        <translation>このアドレスに動画が見つかりません (HTTP %1)</translation>
    </message>
    <message>
        <source>사이트가 접근을 허락하지 않습니다 (HTTP %1)</source>
        <translation>サイトがアクセスを許可していません (HTTP %1)</translation>
    </message>
    <message>
        <source>사이트가 오류로 응답했습니다 (HTTP %1)</source>
        <translation>サイトがエラーを返しました (HTTP %1)</translation>
    </message>
    <message>
        <source>사이트에 연결할 수 없습니다</source>
        <translation>サイトに接続できません</translation>
    </message>
    <message>
        <source>이 사이트는 지원되지 않습니다</source>
        <translation>このサイトには対応していません</translation>
    </message>
    <message>
        <source>올바른 주소가 아닙니다</source>
        <translation>正しいアドレスではありません</translation>
    </message>
    <message>
        <source>yt-dlp가 설치되어 있지 않습니다 — 설정에서 설치하세요</source>
        <translation>yt-dlpがインストールされていません — 設定からインストールしてください</translation>
    </message>
    <message>
        <source>FFmpeg가 설치되어 있지 않습니다 — 설정에서 설치하세요</source>
        <translation>FFmpegがインストールされていません — 設定からインストールしてください</translation>
    </message>
    <message>
        <source>디스크 공간이 부족합니다</source>
        <translation>ディスク容量が不足しています</translation>
    </message>
    <message>
        <source>출력 폴더에 쓸 수 없습니다</source>
        <translation>出力フォルダーに書き込めません</translation>
    </message>
    <message>
        <source>파일을 찾을 수 없습니다</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <source>미디어 파일이 아닙니다</source>
        <translation>メディアファイルではありません</translation>
    </message>
    <message>
        <source>변환할 영상이나 소리가 없습니다</source>
        <translation>変換するビデオや音声がありません</translation>
    </message>
    <message>
        <source>선택한 인코더를 쓸 수 없습니다 — 다른 코덱을 고르거나 하드웨어 가속을 끄세요</source>
        <translation>選択したエンコーダーを使用できません — 別のコーデックを選ぶか、ハードウェアアクセラレーションをオフにしてください</translation>
    </message>
    <message>
        <source>선택한 코덱은 이 출력 형식에 담을 수 없습니다 — 다른 코덱이나 형식을 고르세요</source>
        <translation>選択したコーデックはこの出力形式に格納できません — 別のコーデックか形式を選んでください</translation>
    </message>
    <message>
        <source>이 파일의 코덱은 지원되지 않습니다</source>
        <translation>このファイルのコーデックには対応していません</translation>
    </message>
    <message>
        <source>파일을 분석할 수 없습니다</source>
        <translation>ファイルを解析できません</translation>
    </message>
    <message>
        <source>yt-dlp가 오래되었을 수 있습니다 — 설정에서 재설치하세요</source>
        <translation>yt-dlpが古い可能性があります — 設定から再インストールしてください</translation>
    </message>
    <message>
        <source>같은 이름의 출력 파일이 이미 있습니다</source>
        <translation>同じ名前の出力ファイルがすでに存在します</translation>
    </message>
    <message>
        <source>출력 파일이 입력 파일과 같습니다 — 다른 폴더나 형식을 고르세요</source>
        <translation>出力ファイルが入力ファイルと同じです — 別のフォルダーか形式を選んでください</translation>
    </message>
    <message>
        <source>다른 작업이 같은 출력 파일을 쓰고 있습니다</source>
        <translation>別のタスクが同じ出力ファイルに書き込んでいます</translation>
    </message>
    <message>
        <source>출력 파일이 만들어지지 않았습니다</source>
        <translation>出力ファイルが作成されませんでした</translation>
    </message>
    <message>
        <source>변환하지 못했습니다</source>
        <translation>変換できませんでした</translation>
    </message>
    <message>
        <source>파일을 읽을 수 없습니다</source>
        <translation>ファイルを読み取れません</translation>
    </message>
    <message>
        <source>알 수 없는 오류</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>Virelta Pro를 시작하지 못했습니다: %1</source>
        <translation>Virelta Proを起動できませんでした: %1</translation>
    </message>
    <message>
        <source>응답이 없습니다</source>
        <translation>応答がありません</translation>
    </message>
    <message>
        <source>다운로드가 중간에 끊겼습니다</source>
        <translation>ダウンロードが途中で中断されました</translation>
    </message>
    <message>
        <source>안전한 연결을 맺을 수 없습니다</source>
        <translation>安全な接続を確立できません</translation>
    </message>
    <message>
        <source>서버가 요청을 거절했습니다 (HTTP %1)</source>
        <translation>サーバーがリクエストを拒否しました (HTTP %1)</translation>
    </message>
    <message>
        <source>내려받지 못했습니다</source>
        <translation>ダウンロードできませんでした</translation>
    </message>
    <message>
        <source>내려받은 파일의 체크섬이 맞지 않습니다</source>
        <translation>ダウンロードしたファイルのチェックサムが一致しません</translation>
    </message>
    <message>
        <source>내려받은 파일의 압축을 풀 수 없습니다</source>
        <translation>ダウンロードしたファイルを展開できません</translation>
    </message>
    <message>
        <source>서버에 파일이 없습니다 (HTTP %1)</source>
        <translation>サーバーにファイルがありません (HTTP %1)</translation>
    </message>
    <message>
        <source>내려받은 파일을 저장할 수 없습니다</source>
        <translation>ダウンロードしたファイルを保存できません</translation>
    </message>
</context>
<context>
    <name>FileDropZone</name>
    <message>
        <source>파일 찾아보기</source>
        <translation>ファイルを参照</translation>
    </message>
    <message>
        <source>지원: MP4, MKV, AVI, MOV, MP3, AAC, FLAC 등</source>
        <translation>対応形式: MP4、MKV、AVI、MOV、MP3、AAC、FLACなど</translation>
    </message>
    <message>
        <source>파일 선택 중 오류: %1</source>
        <translation>ファイル選択中にエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>파일 대화상자를 열 수 없습니다</source>
        <translation>ファイルダイアログを開けません</translation>
    </message>
    <message>
        <source>지원되지 않는 파일 형식입니다</source>
        <translation>対応していないファイル形式です</translation>
    </message>
    <message>
        <source>파일을 놓으세요</source>
        <translation>ファイルをドロップしてください</translation>
    </message>
    <message>
        <source>파일을 여기에 드래그하거나</source>
        <translation>ここにファイルをドラッグするか</translation>
    </message>
</context>
<context>
    <name>FileListItem</name>
    <message>
        <source>선택</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>다시 분석</source>
        <translation>再解析</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>선택됨</source>
        <translation>選択済み</translation>
    </message>
    <message>
        <source>선택 안 됨</source>
        <translation>未選択</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>분석 중...</source>
        <translation>解析中...</translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message>
        <source>전체 선택</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>정렬</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <source>선택 반전</source>
        <translation>選択を反転</translation>
    </message>
    <message>
        <source>모두 제거</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>파일 검색...</source>
        <translation>ファイルを検索...</translation>
    </message>
    <message>
        <source>검색 결과가 없습니다</source>
        <translation>検索結果がありません</translation>
    </message>
    <message>
        <source>파일 목록</source>
        <translation>ファイルリスト</translation>
    </message>
    <message>
        <source>모든 파일 제거</source>
        <translation>すべてのファイルを削除</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>전체 선택 해제</source>
        <translation>すべての選択を解除</translation>
    </message>
    <message>
        <source>선택된 파일 제거 (%1)</source>
        <translation>選択したファイルを削除（%1）</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%n개의 파일을 목록에서 제거하시겠습니까?</source>
        <translation>
            <numerusform>%n個のファイルをリストから削除しますか？</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 파일</source>
        <translation>
            <numerusform>%n個のファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 선택됨</source>
        <translation>
            <numerusform>%n個を選択中</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 로딩 중...</source>
        <translation>
            <numerusform>%n個を読み込み中...</numerusform>
        </translation>
    </message>
    <message>
        <source>파일 검색</source>
        <translation>ファイルを検索</translation>
    </message>
</context>
<context>
    <name>FlipDirection</name>
    <message>
        <source>없음</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>좌우 뒤집기</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>상하 뒤집기</source>
        <translation>上下反転</translation>
    </message>
    <message>
        <source>양방향 뒤집기</source>
        <translation>上下左右反転</translation>
    </message>
</context>
<context>
    <name>FormatSegmentedControl</name>
    <message>
        <source>소리만 저장하는 포맷입니다. 오디오 코덱을 바꾸면 함께 바뀝니다</source>
        <translation>音声のみを保存する形式です。オーディオコーデックを変更すると、形式も一緒に変わります</translation>
    </message>
</context>
<context>
    <name>HardwareAccel</name>
    <message>
        <source>없음</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>CPU 인코딩</source>
        <translation>CPUエンコード</translation>
    </message>
</context>
<context>
    <name>InputFiles</name>
    <message>
        <source>%1을(를) 하나 이상 지정하세요</source>
        <translation>%1を1つ以上指定してください</translation>
    </message>
    <message>
        <source>파일을 찾을 수 없습니다: </source>
        <translation>ファイルが見つかりません: </translation>
    </message>
    <message>
        <source>파일이 아닙니다: </source>
        <translation>ファイルではありません: </translation>
    </message>
</context>
<context>
    <name>InstallationDialog</name>
    <message>
        <source>닫기</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>필수 도구 설치</source>
        <translation>必須ツールのインストール</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>모두 지우기</source>
        <translation>すべて消去</translation>
    </message>
    <message>
        <source>기록이 없습니다</source>
        <translation>記録がありません</translation>
    </message>
    <message>
        <source>로그</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>로그 검색...</source>
        <translation>ログを検索...</translation>
    </message>
    <message>
        <source>모든 수준</source>
        <translation>すべてのレベル</translation>
    </message>
    <message>
        <source>모든 분류</source>
        <translation>すべての分類</translation>
    </message>
    <message>
        <source>로그 지우기</source>
        <translation>ログの消去</translation>
    </message>
    <message>
        <source>모든 기록을 지울까요? 되돌릴 수 없습니다.</source>
        <translation>すべての記録を消去しますか？元に戻すことはできません。</translation>
    </message>
    <message>
        <source>지우기</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>キャンセル</translation>
    </message>
    <message numerus="yes">
        <source>%n개 기록 (전체 %1개)</source>
        <translation>
            <numerusform>%n件の記録（全%1件）</numerusform>
        </translation>
    </message>
    <message>
        <source>로그 검색</source>
        <translation>ログを検索</translation>
    </message>
</context>
<context>
    <name>LogEntryDelegate</name>
    <message>
        <source>디버그</source>
        <translation>デバッグ</translation>
    </message>
    <message>
        <source>정보</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>경고</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>오류</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>성공</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>시스템</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>화면</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>네트워크</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>플러그인</source>
        <translation>プラグイン</translation>
    </message>
</context>
<context>
    <name>MainAppWindow</name>
    <message>
        <source>진행 중인 작업이 있습니다. 종료하면 모든 작업이 중지됩니다. 종료하시겠습니까?</source>
        <translation>処理中のタスクがあります。終了するとすべてのタスクが停止します。終了しますか？</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>변환</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>편집</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>다운로드</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>작업 목록</source>
        <translation>タスク一覧</translation>
    </message>
    <message>
        <source>작업 큐</source>
        <translation>キュー</translation>
    </message>
    <message>
        <source>플러그인</source>
        <translation>プラグイン</translation>
    </message>
    <message>
        <source>설정</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>섹션</source>
        <translation>セクション</translation>
    </message>
    <message>
        <source>필수 도구(FFmpeg, yt-dlp)가 설치되지 않았습니다. 앱 기능이 제한될 수 있습니다.</source>
        <translation>必須ツール（FFmpeg、yt-dlp）がインストールされていません。アプリの機能が制限される場合があります。</translation>
    </message>
    <message>
        <source>지금 설치 (One-Click)</source>
        <translation>今すぐインストール（ワンクリック）</translation>
    </message>
</context>
<context>
    <name>NativeFileDialogChannel</name>
    <message>
        <source>미디어 파일</source>
        <translation>メディアファイル</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>파일 이름이 너무 깁니다 (%1바이트, 최대 %2바이트): %3</source>
        <translation>ファイル名が長すぎます（%1バイト、最大%2バイト）: %3</translation>
    </message>
</context>
<context>
    <name>PathEncoding</name>
    <message>
        <source>파일 이름을 읽을 수 없습니다 (UTF-8이 아닌 이름)</source>
        <translation>ファイル名を読み取れません（UTF-8ではない名前）</translation>
    </message>
</context>
<context>
    <name>PluginCard</name>
    <message>
        <source>취소</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>설치됨</source>
        <translation>インストール済み</translation>
    </message>
    <message>
        <source>설치 취소</source>
        <translation>インストールをキャンセル</translation>
    </message>
    <message>
        <source>다운로드 크기</source>
        <translation>ダウンロードサイズ</translation>
    </message>
    <message>
        <source>설치 크기</source>
        <translation>インストールサイズ</translation>
    </message>
    <message>
        <source>다시 시도</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>다시 시도: %1</source>
        <translation>再試行: %1</translation>
    </message>
    <message>
        <source>업데이트</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>설치</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>미지원</source>
        <translation>非対応</translation>
    </message>
</context>
<context>
    <name>PluginCategory</name>
    <message>
        <source>음성 인식</source>
        <translation>音声認識</translation>
    </message>
    <message>
        <source>음원 분리</source>
        <translation>音源分離</translation>
    </message>
    <message>
        <source>영상 처리</source>
        <translation>動画処理</translation>
    </message>
    <message>
        <source>이미지 처리</source>
        <translation>画像処理</translation>
    </message>
    <message>
        <source>기타</source>
        <translation>その他</translation>
    </message>
</context>
<context>
    <name>PluginFailureText</name>
    <message>
        <source>플러그인 목록에 없습니다</source>
        <translation>プラグイン一覧にありません</translation>
    </message>
    <message>
        <source>이 운영체제에서는 쓸 수 없는 플러그인입니다</source>
        <translation>このOSでは使用できないプラグインです</translation>
    </message>
    <message>
        <source>필요한 플러그인들이 서로를 필요로 합니다</source>
        <translation>必要なプラグイン同士が互いを必要としています</translation>
    </message>
    <message>
        <source>필요한 플러그인 %1: %2</source>
        <translation>必要なプラグイン %1: %2</translation>
    </message>
    <message>
        <source>서버에 플러그인 파일이 없습니다</source>
        <translation>サーバーにプラグインファイルがありません</translation>
    </message>
    <message>
        <source>압축 파일에 허용되지 않는 내용이 있습니다</source>
        <translation>アーカイブに許可されていない内容が含まれています</translation>
    </message>
    <message>
        <source>플러그인에 실행 파일이 없습니다</source>
        <translation>プラグインに実行ファイルがありません</translation>
    </message>
    <message>
        <source>플러그인 폴더에 쓸 수 없습니다</source>
        <translation>プラグインフォルダーに書き込めません</translation>
    </message>
    <message>
        <source>플러그인 관리자가 준비되지 않았습니다</source>
        <translation>プラグインマネージャーの準備ができていません</translation>
    </message>
    <message>
        <source>플러그인 작업을 마치지 못했습니다</source>
        <translation>プラグインのタスクを完了できませんでした</translation>
    </message>
</context>
<context>
    <name>PluginManager</name>
    <message>
        <source>플러그인 ID가 올바르지 않습니다: %1</source>
        <translation>プラグインIDが正しくありません: %1</translation>
    </message>
    <message>
        <source>설치가 취소되었습니다</source>
        <translation>インストールがキャンセルされました</translation>
    </message>
    <message>
        <source>체크섬(sha256)이 없는 플러그인은 설치할 수 없습니다</source>
        <translation>チェックサム（sha256）のないプラグインはインストールできません</translation>
    </message>
    <message>
        <source>다운로드 크기가 선언된 크기(%1)를 넘었습니다</source>
        <translation>ダウンロードサイズが宣言されたサイズ（%1）を超えました</translation>
    </message>
    <message>
        <source>다운로드 크기가 허용된 최대 크기(%1)를 넘었습니다</source>
        <translation>ダウンロードサイズが許可された最大サイズ（%1）を超えました</translation>
    </message>
    <message>
        <source>다운로드가 %1초 동안 멈춰 있습니다</source>
        <translation>ダウンロードが%1秒間止まっています</translation>
    </message>
    <message>
        <source>다운로드 중...</source>
        <translation>ダウンロード中...</translation>
    </message>
    <message>
        <source>다운로드 완료</source>
        <translation>ダウンロード完了</translation>
    </message>
    <message>
        <source>압축 해제 중...</source>
        <translation>展開中...</translation>
    </message>
    <message>
        <source>설치 완료</source>
        <translation>インストール完了</translation>
    </message>
    <message>
        <source>제거 중...</source>
        <translation>削除中...</translation>
    </message>
    <message>
        <source>제거 완료</source>
        <translation>削除完了</translation>
    </message>
</context>
<context>
    <name>PluginPage</name>
    <message>
        <source>새로고침</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>사용 가능한 플러그인이 없습니다</source>
        <translation>利用できるプラグインがありません</translation>
    </message>
    <message>
        <source>플러그인 검색...</source>
        <translation>プラグインを検索...</translation>
    </message>
    <message>
        <source>플러그인 검색</source>
        <translation>プラグインを検索</translation>
    </message>
    <message>
        <source>카테고리</source>
        <translation>カテゴリ</translation>
    </message>
    <message>
        <source>모든 카테고리</source>
        <translation>すべてのカテゴリ</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>PluginsCommand</name>
    <message>
        <source>list | install ID… | uninstall ID… | update ID… [옵션]</source>
        <translation>list | install ID… | uninstall ID… | update ID… [オプション]</translation>
    </message>
    <message>
        <source>플러그인 목록을 보여 주거나 플러그인을 설치, 제거, 업데이트합니다.</source>
        <translation>プラグインの一覧を表示するか、プラグインをインストール、削除、アップデートします。</translation>
    </message>
    <message>
        <source>레지스트리의 플러그인과 설치된 플러그인</source>
        <translation>レジストリのプラグインとインストール済みのプラグイン</translation>
    </message>
    <message>
        <source>플러그인 설치 (의존 플러그인 먼저)</source>
        <translation>プラグインのインストール（依存プラグインを先に）</translation>
    </message>
    <message>
        <source>플러그인 제거</source>
        <translation>プラグインの削除</translation>
    </message>
    <message>
        <source>제거한 뒤 레지스트리의 버전으로 다시 설치</source>
        <translation>削除してからレジストリのバージョンで再インストール</translation>
    </message>
    <message>
        <source>결과를 JSON으로 씁니다</source>
        <translation>結果をJSONで書き出します</translation>
    </message>
    <message>
        <source>하위 명령을 지정하세요: list, install, uninstall, update</source>
        <translation>サブコマンドを指定してください: list, install, uninstall, update</translation>
    </message>
    <message>
        <source>알 수 없는 하위 명령입니다: </source>
        <translation>不明なサブコマンドです: </translation>
    </message>
    <message>
        <source>플러그인 ID를 지정하세요</source>
        <translation>プラグインIDを指定してください</translation>
    </message>
    <message>
        <source>list는 인자를 받지 않습니다: </source>
        <translation>listは引数を取りません: </translation>
    </message>
    <message>
        <source>플러그인 매니저 초기화 실패: </source>
        <translation>プラグインマネージャーの初期化に失敗しました: </translation>
    </message>
    <message>
        <source>이름</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>버전</source>
        <translation>Ver.</translation>
    </message>
    <message>
        <source>상태</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>설치됨 (%1)</source>
        <translation>インストール済み (%1)</translation>
    </message>
    <message>
        <source>, 업데이트 있음</source>
        <translation>, アップデートあり</translation>
    </message>
    <message>
        <source>이 플랫폼 미지원</source>
        <translation>このプラットフォームは非対応</translation>
    </message>
</context>
<context>
    <name>ProbeCommand</name>
    <message>
        <source> (기본)</source>
        <translation> (既定)</translation>
    </message>
    <message>
        <source> (강제)</source>
        <translation> (強制)</translation>
    </message>
    <message>
        <source>FILE… [옵션]</source>
        <translation>FILE… [オプション]</translation>
    </message>
    <message>
        <source>읽을 미디어 파일</source>
        <translation>読み取るメディアファイル</translation>
    </message>
    <message>
        <source>MediaInfo 레코드의 JSON 배열을 씁니다 (파일 순서대로)</source>
        <translation>MediaInfoレコードのJSON配列を書き出します（ファイルの順番どおり）</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>  형식: </source>
        <translation>  形式: </translation>
    </message>
    <message>
        <source>  길이: %1  크기: %2</source>
        <translation>  長さ: %1  サイズ: %2</translation>
    </message>
    <message>
        <source>  비트레이트: </source>
        <translation>  ビットレート: </translation>
    </message>
    <message>
        <source>  비디오 #%1: %2 %3×%4</source>
        <translation>  ビデオ #%1: %2 %3×%4</translation>
    </message>
    <message>
        <source> 회전 %1°</source>
        <translation> 回転 %1°</translation>
    </message>
    <message>
        <source>  오디오 #%1: %2</source>
        <translation>  オーディオ #%1: %2</translation>
    </message>
    <message>
        <source>  자막 #%1: %2</source>
        <translation>  字幕 #%1: %2</translation>
    </message>
    <message>
        <source>미디어 파일을 읽어 컨테이너, 길이, 크기와 스트림을 보여 줍니다.</source>
        <translation>メディアファイルを読み取り、形式、長さ、サイズ、ストリームを表示します。</translation>
    </message>
</context>
<context>
    <name>ProgressPrinter</name>
    <message>
        <source>시작: %1
</source>
        <translation>開始: %1
</translation>
    </message>
    <message>
        <source>완료: %1 → %2</source>
        <translation>完了: %1 → %2</translation>
    </message>
    <message>
        <source>완료: %1</source>
        <translation>完了: %1</translation>
    </message>
    <message>
        <source>실패: %1</source>
        <translation>失敗: %1</translation>
    </message>
    <message>
        <source>시작 안 함: %1</source>
        <translation>未開始: %1</translation>
    </message>
    <message>
        <source>취소: %1</source>
        <translation>キャンセル: %1</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>%1시간 %2분</source>
        <translation>%1時間%2分</translation>
    </message>
    <message>
        <source>%1초</source>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>%1분 %2초</source>
        <translation>%1分%2秒</translation>
    </message>
    <message>
        <source>남은 시간: %1</source>
        <translation>残り時間: %1</translation>
    </message>
    <message>
        <source>크기 맞추는 중 (재인코딩)</source>
        <translation>サイズを調整中（再エンコード）</translation>
    </message>
    <message>
        <source>%1/%2 패스</source>
        <translation>パス %1/%2</translation>
    </message>
    <message>
        <source>후처리 중</source>
        <translation>後処理中</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>가능한 최고 해상도로 다운로드</source>
        <translation>可能な限り最高の解像度でダウンロード</translation>
    </message>
    <message>
        <source>1080p 이하 해상도</source>
        <translation>1080p以下の解像度</translation>
    </message>
    <message>
        <source>720p 이하 해상도</source>
        <translation>720p以下の解像度</translation>
    </message>
    <message>
        <source>480p 이하 해상도</source>
        <translation>480p以下の解像度</translation>
    </message>
    <message>
        <source>360p 이하 해상도 (작은 파일)</source>
        <translation>360p以下の解像度（小さいファイル）</translation>
    </message>
</context>
<context>
    <name>QualityMode</name>
    <message>
        <source>품질 기반 (권장)</source>
        <translation>品質ベース（推奨）</translation>
    </message>
    <message>
        <source>비트레이트</source>
        <translation>ビットレート</translation>
    </message>
    <message>
        <source>용량 기반</source>
        <translation>サイズベース</translation>
    </message>
    <message>
        <source>목표 크기</source>
        <translation>目標サイズ</translation>
    </message>
    <message>
        <source>파일 크기 지정</source>
        <translation>ファイルサイズを指定</translation>
    </message>
</context>
<context>
    <name>QueueActivityLine</name>
    <message>
        <source>대기 중</source>
        <translation>待機中</translation>
    </message>
    <message numerus="yes">
        <source>%n개 작업 중</source>
        <translation>
            <numerusform>%n件実行中</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QueuePage</name>
    <message>
        <source>전체</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>대기</source>
        <translation>待機</translation>
    </message>
    <message>
        <source>진행</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>작업 큐가 비어 있습니다</source>
        <translation>キューは空です</translation>
    </message>
    <message>
        <source>변환 페이지에서 파일을 추가하세요</source>
        <translation>変換ページでファイルを追加してください</translation>
    </message>
    <message>
        <source>재개</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>버리기</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>작업 목록</source>
        <translation>タスク一覧</translation>
    </message>
    <message>
        <source>해당 상태의 작업이 없습니다</source>
        <translation>この状態のタスクはありません</translation>
    </message>
    <message>
        <source>일시정지</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>모두 취소</source>
        <translation>すべてキャンセル</translation>
    </message>
    <message>
        <source>완료 삭제</source>
        <translation>完了分を削除</translation>
    </message>
    <message>
        <source>일시정지됨</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>처리 중...</source>
        <translation>処理中...</translation>
    </message>
    <message>
        <source>모든 작업 완료</source>
        <translation>すべてのタスクが完了</translation>
    </message>
    <message>
        <source>대기 중</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>완료: %1 / 전체: %2</source>
        <translation>完了: %1 / 全体: %2</translation>
    </message>
    <message numerus="yes">
        <source>이전 작업 %n개를 복원했습니다</source>
        <translation>
            <numerusform>前回のタスクを%n件復元しました</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultCheck</name>
    <message>
        <source>결과 파일이 완전하지 않습니다 (길이를 알 수 없음)</source>
        <translation>結果ファイルが不完全です（長さが不明）</translation>
    </message>
    <message>
        <source>결과 파일이 완전하지 않습니다 (길이 %1, 예상 %2)</source>
        <translation>結果ファイルが不完全です（長さ %1、想定 %2）</translation>
    </message>
    <message>
        <source>결과 파일이 완전하지 않습니다 (읽을 수 없는 파일)</source>
        <translation>結果ファイルが不完全です（読み取れないファイル）</translation>
    </message>
</context>
<context>
    <name>RotateAngle</name>
    <message>
        <source>없음</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>시계방향 90°</source>
        <translation>時計回りに90°</translation>
    </message>
    <message>
        <source>반시계방향 90°</source>
        <translation>反時計回りに90°</translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>완료 %1 · 실패 %2 · 취소 %3</source>
        <translation>完了 %1 · 失敗 %2 · キャンセル %3</translation>
    </message>
    <message>
        <source> · 시작 안 함 %1</source>
        <translation> · 未開始 %1</translation>
    </message>
</context>
<context>
    <name>ScreenParts</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>SegmentedControl</name>
    <message>
        <source>선택 없음</source>
        <translation>選択なし</translation>
    </message>
    <message>
        <source>선택: %1</source>
        <translation>選択: %1</translation>
    </message>
    <message>
        <source>선택: %1 · %2</source>
        <translation>選択: %1 · %2</translation>
    </message>
    <message>
        <source>키보드 위치: %1 (Space 또는 Enter로 선택)</source>
        <translation>キーボード位置: %1（Space または Enter で選択）</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>밝은 모드</source>
        <translation>ライトモード</translation>
    </message>
    <message>
        <source>어두운 모드</source>
        <translation>ダークモード</translation>
    </message>
    <message>
        <source>시스템 설정에 따름</source>
        <translation>システム設定に従う</translation>
    </message>
    <message>
        <source>필수 도구 (FFmpeg / yt-dlp)</source>
        <translation>必須ツール (FFmpeg / yt-dlp)</translation>
    </message>
    <message>
        <source>일반</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>시스템 설정</source>
        <translation>システム設定</translation>
    </message>
    <message>
        <source>테마</source>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>언어</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>최대 동시 작업 수</source>
        <translation>最大同時タスク数</translation>
    </message>
    <message>
        <source>인코딩</source>
        <translation>エンコード</translation>
    </message>
    <message>
        <source>GPU 가속 사용</source>
        <translation>GPUアクセラレーションを使用</translation>
    </message>
    <message>
        <source>하드웨어 인코더/디코더 사용</source>
        <translation>ハードウェアエンコーダー/デコーダーを使用</translation>
    </message>
    <message>
        <source>기본 비디오 코덱</source>
        <translation>既定のビデオコーデック</translation>
    </message>
    <message>
        <source>기본 오디오 코덱</source>
        <translation>既定のオーディオコーデック</translation>
    </message>
    <message>
        <source>기본 출력 포맷</source>
        <translation>既定の出力形式</translation>
    </message>
    <message>
        <source>기본 CRF 값</source>
        <translation>既定のCRF値</translation>
    </message>
    <message>
        <source>%1 (낮을수록 고품질)</source>
        <translation>%1（低いほど高品質）</translation>
    </message>
    <message>
        <source>기본 인코딩 속도</source>
        <translation>既定のエンコード速度</translation>
    </message>
    <message>
        <source>기본 2-pass 인코딩</source>
        <translation>既定で2パスエンコード</translation>
    </message>
    <message>
        <source>더 좋은 품질, 시간 2배</source>
        <translation>品質が向上、所要時間は2倍</translation>
    </message>
    <message>
        <source>경로</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>기본 출력 폴더</source>
        <translation>既定の出力フォルダー</translation>
    </message>
    <message>
        <source>원본 파일과 같은 위치</source>
        <translation>元のファイルと同じ場所</translation>
    </message>
    <message>
        <source>폴더 선택</source>
        <translation>フォルダーを選択</translation>
    </message>
    <message>
        <source>FFmpeg 경로</source>
        <translation>FFmpegのパス</translation>
    </message>
    <message>
        <source>자동 감지</source>
        <translation>自動検出</translation>
    </message>
    <message>
        <source>파일 선택</source>
        <translation>ファイルを選択</translation>
    </message>
    <message>
        <source>yt-dlp 경로</source>
        <translation>yt-dlpのパス</translation>
    </message>
    <message>
        <source>알림</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>완료 시 알림</source>
        <translation>完了時に通知</translation>
    </message>
    <message>
        <source>작업 완료 시 시스템 알림 표시</source>
        <translation>タスク完了時にシステム通知を表示</translation>
    </message>
    <message>
        <source>완료 시 소리</source>
        <translation>完了時にサウンド</translation>
    </message>
    <message>
        <source>작업 완료 시 효과음 재생</source>
        <translation>タスク完了時に効果音を再生</translation>
    </message>
    <message>
        <source>완료 후 폴더 열기</source>
        <translation>完了後にフォルダーを開く</translation>
    </message>
    <message>
        <source>작업 완료 시 출력 폴더 자동 열기</source>
        <translation>タスク完了時に出力フォルダーを自動で開く</translation>
    </message>
    <message>
        <source>정보</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>버전 %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>GPL 라이선스</source>
        <translation>GPLライセンス</translation>
    </message>
    <message>
        <source>Unlicense</source>
        <translation>Unlicense</translation>
    </message>
    <message>
        <source>로그</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>변환, 다운로드, 플러그인 작업의 기록</source>
        <translation>変換・ダウンロード・プラグインのタスクの記録</translation>
    </message>
    <message>
        <source>로그 보기</source>
        <translation>ログを表示</translation>
    </message>
    <message>
        <source>선호 하드웨어 가속</source>
        <translation>優先するハードウェアアクセラレーション</translation>
    </message>
    <message>
        <source>%1 (이 컴퓨터에서 확인되지 않음)</source>
        <translation>%1（このコンピューターでは未確認）</translation>
    </message>
    <message>
        <source>지우기</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>준비 중</source>
        <translation>準備中</translation>
    </message>
    <message>
        <source>디렉토리 선택 기능은 추후 구현됩니다</source>
        <translation>フォルダー選択機能は今後実装予定です</translation>
    </message>
    <message>
        <source>폴더를 선택하지 못했습니다</source>
        <translation>フォルダーを選択できませんでした</translation>
    </message>
    <message>
        <source>파일 선택 기능은 추후 구현됩니다</source>
        <translation>ファイル選択機能は今後実装予定です</translation>
    </message>
    <message>
        <source>파일을 선택하지 못했습니다</source>
        <translation>ファイルを選択できませんでした</translation>
    </message>
    <message>
        <source>이 파일은 사용할 수 없습니다</source>
        <translation>このファイルは使用できません</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>설정을 저장하지 못했습니다: %1</source>
        <translation>設定を保存できませんでした: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n개</source>
        <translation>
            <numerusform>%n個</numerusform>
        </translation>
    </message>
    <message>
        <source>설정</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>SettingsProvider</name>
    <message>
        <source>파일이 없습니다: %1</source>
        <translation>ファイルがありません: %1</translation>
    </message>
    <message>
        <source>실행할 수 있는 프로그램이 아닙니다: %1</source>
        <translation>実行可能なプログラムではありません: %1</translation>
    </message>
</context>
<context>
    <name>SidebarBottom</name>
    <message>
        <source>시스템 도구 상태</source>
        <translation>システムツールの状態</translation>
    </message>
    <message>
        <source>도구 설치하기</source>
        <translation>ツールをインストール</translation>
    </message>
    <message>
        <source>설치됨</source>
        <translation>インストール済み</translation>
    </message>
    <message>
        <source>미설치</source>
        <translation>未インストール</translation>
    </message>
</context>
<context>
    <name>SortOption</name>
    <message>
        <source>이름 (오름차순)</source>
        <translation>名前（昇順）</translation>
    </message>
    <message>
        <source>이름 (내림차순)</source>
        <translation>名前（降順）</translation>
    </message>
    <message>
        <source>날짜 (오름차순)</source>
        <translation>日付（昇順）</translation>
    </message>
    <message>
        <source>날짜 (내림차순)</source>
        <translation>日付（降順）</translation>
    </message>
    <message>
        <source>크기 (오름차순)</source>
        <translation>サイズ（昇順）</translation>
    </message>
    <message>
        <source>크기 (내림차순)</source>
        <translation>サイズ（降順）</translation>
    </message>
    <message>
        <source>길이 (오름차순)</source>
        <translation>長さ（昇順）</translation>
    </message>
    <message>
        <source>길이 (내림차순)</source>
        <translation>長さ（降順）</translation>
    </message>
</context>
<context>
    <name>TargetSizePlan</name>
    <message>
        <source>목표 크기에 맞추려면 영상의 길이를 알아야 하는데, 이 파일은 길이를 알 수 없습니다</source>
        <translation>目標サイズに合わせるには動画の長さが必要ですが、このファイルは長さがわかりません</translation>
    </message>
    <message>
        <source>목표 크기가 너무 작습니다: 오디오만으로 %1MB가 필요합니다</source>
        <translation>目標サイズが小さすぎます: オーディオだけで%1MB必要です</translation>
    </message>
    <message>
        <source>목표 크기가 너무 작습니다: 이 영상에는 최소 %1MB가 필요합니다</source>
        <translation>目標サイズが小さすぎます: この動画には最低%1MB必要です</translation>
    </message>
    <message>
        <source> (해상도를 %1 이하로 낮추면 이 크기로 변환할 수 있습니다)</source>
        <translation> (解像度を%1以下に下げると、このサイズで変換できます)</translation>
    </message>
</context>
<context>
    <name>TaskListProgress</name>
    <message>
        <source>%1 진행 중</source>
        <translation>処理中 %1</translation>
    </message>
    <message>
        <source>%1 대기</source>
        <translation>待機中 %1</translation>
    </message>
    <message>
        <source>%1 완료</source>
        <translation>完了 %1</translation>
    </message>
    <message>
        <source>%1 실패</source>
        <translation>失敗 %1</translation>
    </message>
    <message>
        <source>작업 현황</source>
        <translation>タスクの状況</translation>
    </message>
    <message>
        <source>전체 진행률</source>
        <translation>全体の進行状況</translation>
    </message>
    <message>
        <source>작업 목록</source>
        <translation>タスク一覧</translation>
    </message>
    <message>
        <source>진행 중인 작업이 없습니다</source>
        <translation>処理中のタスクはありません</translation>
    </message>
    <message>
        <source>%1 / %2 완료</source>
        <translation>%1 / %2 完了</translation>
    </message>
</context>
<context>
    <name>TaskQueueService</name>
    <message>
        <source>중단됨 (프로그램이 종료됨)</source>
        <translation>中断（プログラムが終了しました）</translation>
    </message>
</context>
<context>
    <name>TaskRowItem</name>
    <message>
        <source>취소</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>재시도</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>일시정지</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>재개</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>폴더에서 보기</source>
        <translation>フォルダーで表示</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>알 수 없는 오류</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>TaskStatus</name>
    <message>
        <source>대기 중</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>큐에 추가됨</source>
        <translation>キューに追加済み</translation>
    </message>
    <message>
        <source>진행 중</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>일시정지</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>キャンセル済み</translation>
    </message>
</context>
<context>
    <name>TimeInput</name>
    <message>
        <source>시</source>
        <translation>時</translation>
    </message>
    <message>
        <source>분</source>
        <translation>分</translation>
    </message>
    <message>
        <source>초</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>ToolInstallationProvider</name>
    <message>
        <source>준비 중...</source>
        <translation>準備中...</translation>
    </message>
    <message>
        <source>FFmpeg 다운로드 중... (약 25MB)</source>
        <translation>FFmpegをダウンロード中...（約25MB）</translation>
    </message>
    <message>
        <source>FFprobe 다운로드 중...</source>
        <translation>FFprobeをダウンロード中...</translation>
    </message>
    <message>
        <source>yt-dlp 다운로드 중...</source>
        <translation>yt-dlpをダウンロード中...</translation>
    </message>
    <message>
        <source>모든 설치가 완료되었습니다!</source>
        <translation>すべてのインストールが完了しました！</translation>
    </message>
    <message>
        <source>설치 실패: %1</source>
        <translation>インストール失敗: %1</translation>
    </message>
</context>
<context>
    <name>ToolPanelProvider</name>
    <message>
        <source>FFmpeg 다운로드 실패</source>
        <translation>FFmpegのダウンロードに失敗</translation>
    </message>
    <message>
        <source>yt-dlp 다운로드 실패</source>
        <translation>yt-dlpのダウンロードに失敗</translation>
    </message>
    <message>
        <source>FFmpeg 다운로드 중...</source>
        <translation>FFmpegをダウンロード中...</translation>
    </message>
    <message>
        <source>FFprobe 다운로드 중...</source>
        <translation>FFprobeをダウンロード中...</translation>
    </message>
    <message>
        <source>yt-dlp 다운로드 중...</source>
        <translation>yt-dlpをダウンロード中...</translation>
    </message>
    <message>
        <source>설치 완료</source>
        <translation>インストール完了</translation>
    </message>
</context>
<context>
    <name>ToolsCommand</name>
    <message>
        <source>[install TOOL…] [옵션]</source>
        <translation>[install TOOL…] [オプション]</translation>
    </message>
    <message>
        <source>ffmpeg, ffprobe, yt-dlp를 어디서 찾았는지와 이 컴퓨터에서 쓸 수 있는 하드웨어 인코더를 보여 주거나, 도구 폴더에 설치합니다.</source>
        <translation>ffmpeg、ffprobe、yt-dlpが見つかった場所と、このコンピューターで使用できるハードウェアエンコーダーを表示するか、ツールフォルダーにインストールします。</translation>
    </message>
    <message>
        <source>설치할 도구: </source>
        <translation>インストールするツール: </translation>
    </message>
    <message>
        <source>결과를 JSON으로 씁니다</source>
        <translation>結果をJSONで書き出します</translation>
    </message>
    <message>
        <source>알 수 없는 하위 명령입니다: </source>
        <translation>不明なサブコマンドです: </translation>
    </message>
    <message>
        <source>설치할 도구를 지정하세요: </source>
        <translation>インストールするツールを指定してください: </translation>
    </message>
    <message>
        <source>알 수 없는 도구입니다: %1 (가능한 값: %2)</source>
        <translation>不明なツールです: %1（指定できる値: %2）</translation>
    </message>
    <message>
        <source>없음</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>하드웨어</source>
        <translation>HW</translation>
    </message>
    <message>
        <source>사용 가능</source>
        <translation>使用可能</translation>
    </message>
    <message>
        <source>확인 안 됨</source>
        <translation>未確認</translation>
    </message>
    <message>
        <source>내려받아 설치하는 중</source>
        <translation>ダウンロードしてインストール中</translation>
    </message>
</context>
<context>
    <name>VideoCodec</name>
    <message>
        <source>스트림 복사</source>
        <translation>ストリームコピー</translation>
    </message>
</context>
<context>
    <name>VideoSettingsPanel</name>
    <message>
        <source>하드웨어 가속</source>
        <translation>ハードウェアアクセラレーション</translation>
    </message>
    <message>
        <source>비디오 설정</source>
        <translation>ビデオ設定</translation>
    </message>
    <message>
        <source>코덱</source>
        <translation>コーデック</translation>
    </message>
    <message>
        <source>H.264</source>
        <translation>H.264</translation>
    </message>
    <message>
        <source>가장 호환성 높음</source>
        <translation>互換性が最も高い</translation>
    </message>
    <message>
        <source>H.265</source>
        <translation>H.265</translation>
    </message>
    <message>
        <source>효율적 압축</source>
        <translation>効率的な圧縮</translation>
    </message>
    <message>
        <source>AV1</source>
        <translation>AV1</translation>
    </message>
    <message>
        <source>최신 코덱</source>
        <translation>最新のコーデック</translation>
    </message>
    <message>
        <source>VP9</source>
        <translation>VP9</translation>
    </message>
    <message>
        <source>WebM용</source>
        <translation>WebM向け</translation>
    </message>
    <message>
        <source>품질 모드</source>
        <translation>品質モード</translation>
    </message>
    <message>
        <source>CRF</source>
        <translation>CRF</translation>
    </message>
    <message>
        <source>일정한 품질</source>
        <translation>品質一定</translation>
    </message>
    <message>
        <source>비트레이트</source>
        <translation>ビットレート</translation>
    </message>
    <message>
        <source>일정한 크기</source>
        <translation>サイズ一定</translation>
    </message>
    <message>
        <source>목표 크기</source>
        <translation>目標サイズ</translation>
    </message>
    <message>
        <source>파일 크기 지정</source>
        <translation>ファイルサイズを指定</translation>
    </message>
    <message>
        <source>해상도</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>원본</source>
        <translation>元のまま</translation>
    </message>
    <message>
        <source>4K</source>
        <translation>4K</translation>
    </message>
    <message>
        <source>1080p</source>
        <translation>1080p</translation>
    </message>
    <message>
        <source>720p</source>
        <translation>720p</translation>
    </message>
    <message>
        <source>480p</source>
        <translation>480p</translation>
    </message>
    <message>
        <source>인코딩 속도</source>
        <translation>エンコード速度</translation>
    </message>
    <message>
        <source>빠름</source>
        <translation>高速</translation>
    </message>
    <message>
        <source>중간</source>
        <translation>中速</translation>
    </message>
    <message>
        <source>권장</source>
        <translation>推奨</translation>
    </message>
    <message>
        <source>느림</source>
        <translation>低速</translation>
    </message>
    <message>
        <source>느릴수록 압축 효율이 높아집니다</source>
        <translation>遅いほど圧縮効率が高くなります</translation>
    </message>
    <message>
        <source>CRF (품질)</source>
        <translation>CRF（品質）</translation>
    </message>
    <message>
        <source>높음</source>
        <translation>高い</translation>
    </message>
    <message>
        <source>낮음</source>
        <translation>低い</translation>
    </message>
    <message>
        <source>비트레이트 (kbps)</source>
        <translation>ビットレート (kbps)</translation>
    </message>
    <message>
        <source>kbps</source>
        <translation>kbps</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>목표 파일 크기 (MB)</source>
        <translation>目標ファイルサイズ (MB)</translation>
    </message>
    <message>
        <source>%1MB</source>
        <translation>%1MB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>소프트웨어 (CPU)</source>
        <translation>ソフトウェア (CPU)</translation>
    </message>
    <message>
        <source>최고 품질</source>
        <translation>最高品質</translation>
    </message>
    <message>
        <source>고품질</source>
        <translation>高品質</translation>
    </message>
    <message>
        <source>적당</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>저품질</source>
        <translation>低品質</translation>
    </message>
    <message>
        <source>매우 저품질</source>
        <translation>非常に低品質</translation>
    </message>
    <message>
        <source>시각적으로 무손실에 가까움, 파일 크기 큼</source>
        <translation>見た目はロスレスに近い、ファイルサイズ大</translation>
    </message>
    <message>
        <source>권장 설정, 품질과 크기의 균형</source>
        <translation>推奨設定、品質とサイズのバランス</translation>
    </message>
    <message>
        <source>적당한 품질, 작은 파일 크기</source>
        <translation>標準的な品質、小さいファイルサイズ</translation>
    </message>
    <message>
        <source>품질 손실 있음, 매우 작은 파일 크기</source>
        <translation>品質の劣化あり、非常に小さいファイルサイズ</translation>
    </message>
</context>
<context>
    <name>VireltaPro</name>
    <message>
        <source>Virelta Pro</source>
        <translation>Virelta Pro</translation>
    </message>
    <message>
        <source>미디어 파일 변환, 편집, 다운로드</source>
        <translation>メディアファイルの変換、編集、ダウンロード</translation>
    </message>
    <message>
        <source>변환 목록에 추가할 미디어 파일</source>
        <translation>変換リストに追加するメディアファイル</translation>
    </message>
    <message>
        <source>[파일…]</source>
        <translation>[ファイル…]</translation>
    </message>
    <message>
        <source>Virelta Pro 창이 이미 열려 있지만 응답하지 않습니다. 그 창을 닫고 다시 실행하세요.</source>
        <translation>Virelta Proのウィンドウはすでに開いていますが、応答していません。そのウィンドウを閉じてから、もう一度起動してください。</translation>
    </message>
</context>
</TS>
