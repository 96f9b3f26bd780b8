<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ko_KR">
<context>
    <name>ActivityLog</name>
    <message>
        <source>플러그인 설치 완료: %1</source>
        <translation>Plugin installed: %1</translation>
    </message>
    <message>
        <source>플러그인 업데이트 완료: %1</source>
        <translation>Plugin updated: %1</translation>
    </message>
    <message>
        <source>플러그인 제거: %1</source>
        <translation>Plugin uninstalled: %1</translation>
    </message>
    <message>
        <source>플러그인 작업 실패: %1</source>
        <translation>Plugin operation failed: %1</translation>
    </message>
    <message>
        <source>도구 설치 완료: %1</source>
        <translation>Tool installed: %1</translation>
    </message>
    <message>
        <source>도구 설치 실패: %1</source>
        <translation>Tool installation failed: %1</translation>
    </message>
    <message>
        <source>변환 시작: %1</source>
        <translation>Conversion started: %1</translation>
    </message>
    <message>
        <source>변환 완료: %1</source>
        <translation>Conversion completed: %1</translation>
    </message>
    <message>
        <source>변환 실패: %1</source>
        <translation>Conversion failed: %1</translation>
    </message>
    <message>
        <source>변환 취소: %1</source>
        <translation>Conversion cancelled: %1</translation>
    </message>
    <message>
        <source>편집 완료: %1</source>
        <translation>Edit completed: %1</translation>
    </message>
    <message>
        <source>편집 실패: %1</source>
        <translation>Edit failed: %1</translation>
    </message>
    <message>
        <source>편집 취소: %1</source>
        <translation>Edit cancelled: %1</translation>
    </message>
    <message>
        <source>다운로드 시작: %1</source>
        <translation>Download started: %1</translation>
    </message>
    <message>
        <source>다운로드 완료: %1</source>
        <translation>Download completed: %1</translation>
    </message>
    <message>
        <source>다운로드 실패: %1</source>
        <translation>Download failed: %1</translation>
    </message>
    <message>
        <source>다운로드 취소: %1</source>
        <translation>Download cancelled: %1</translation>
    </message>
</context>
<context>
    <name>AudioCodec</name>
    <message>
        <source>스트림 복사</source>
        <translation>Stream copy</translation>
    </message>
</context>
<context>
    <name>AudioSettingsPanel</name>
    <message>
        <source>원본 복사</source>
        <translation>Copy original</translation>
    </message>
    <message>
        <source>오디오 설정</source>
        <translation>Audio settings</translation>
    </message>
    <message>
        <source>원본 오디오 복사</source>
        <translation>Copy original audio</translation>
    </message>
    <message>
        <source>재인코딩 없이 원본 오디오 스트림을 복사합니다</source>
        <translation>Copies the original audio stream without re-encoding</translation>
    </message>
    <message>
        <source>변경</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>코덱</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>비트레이트</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>채널</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>원본</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>모노</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>스테레오</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>소리만 저장하는 포맷에서는 원본을 복사할 수 없습니다</source>
        <translation>The original audio cannot be copied into an audio-only format</translation>
    </message>
    <message>
        <source>가장 호환성 높음, MP4/MKV에 적합</source>
        <translation>Most compatible, good for MP4/MKV</translation>
    </message>
    <message>
        <source>널리 지원됨, 음악 파일에 적합</source>
        <translation>Widely supported, good for music files</translation>
    </message>
    <message>
        <source>효율적 압축, WebM에 적합</source>
        <translation>Efficient compression, good for WebM</translation>
    </message>
    <message>
        <source>무손실 압축, 음질 보존</source>
        <translation>Lossless compression, preserves sound quality</translation>
    </message>
    <message>
        <source>무압축, 최고 품질</source>
        <translation>Uncompressed, highest quality</translation>
    </message>
    <message>
        <source>작은 파일, 일반적인 품질</source>
        <translation>Small file, average quality</translation>
    </message>
    <message>
        <source>표준 품질, 대부분의 용도에 적합</source>
        <translation>Standard quality, fine for most uses</translation>
    </message>
    <message>
        <source>좋은 품질, 음악 감상용</source>
        <translation>Good quality, for listening to music</translation>
    </message>
    <message>
        <source>높은 품질, 오디오파일용</source>
        <translation>High quality, for audiophiles</translation>
    </message>
    <message>
        <source>최고 품질, 전문 용도</source>
        <translation>Highest quality, for professional use</translation>
    </message>
</context>
<context>
    <name>CliApplication</name>
    <message>
        <source>미디어 파일의 형식, 길이, 크기, 스트림을 보여 줍니다</source>
        <translation>Show a media file&apos;s format, duration, size and streams</translation>
    </message>
    <message>
        <source>작업 큐로 파일을 변환합니다 (프리셋, 코덱, CRF)</source>
        <translation>Convert files through the queue (presets, codecs, CRF)</translation>
    </message>
    <message>
        <source>자르기, 병합, 속도, 크기, 회전, 뒤집기</source>
        <translation>Trim, merge, speed, resize, rotate, flip</translation>
    </message>
    <message>
        <source>온라인 동영상을 내려받습니다</source>
        <translation>Download online videos</translation>
    </message>
    <message>
        <source>ffmpeg, ffprobe, yt-dlp를 확인하거나 설치합니다</source>
        <translation>Check or install ffmpeg, ffprobe and yt-dlp</translation>
    </message>
    <message>
        <source>플러그인 목록, 설치, 제거, 업데이트</source>
        <translation>List, install, uninstall and update plugins</translation>
    </message>
    <message>
        <source>알 수 없는 명령입니다: %1 (&apos;virelta --help&apos;로 명령 목록을 봅니다)</source>
        <translation>Unknown command: %1 (see &apos;virelta --help&apos; for a list of commands)</translation>
    </message>
    <message>
        <source>%1 (&apos;virelta %2 --help&apos;로 사용법을 봅니다)</source>
        <translation>%1 (see &apos;virelta %2 --help&apos; for usage)</translation>
    </message>
    <message>
        <source>virelta: 중지하는 중입니다… (한 번 더 누르면 바로 끝냅니다)</source>
        <translation>virelta: Stopping… (press again to quit immediately)</translation>
    </message>
    <message>
        <source>사용법: virelta &lt;명령&gt; [옵션]

Virelta Pro의 명령줄 도구: 창에서 파일에 하는 일을 터미널에서 합니다.

명령:
</source>
        <translation>Usage: virelta &lt;command&gt; [options]

The Virelta Pro command-line tool: do in the terminal what the app window does with files.

Commands:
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
Options:
  -h, --help     show this help (after a command: that command&apos;s help)
  --version      show the version

Exit codes: 0 all succeeded, 1 some tasks failed, 2 invalid command line, 130 stopped with Ctrl-C
</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>이 도움말을 보여 줍니다</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>진단 메시지를 표준 오류에 함께 씁니다</source>
        <translation>also write diagnostic messages to standard error</translation>
    </message>
    <message>
        <source>사용법: virelta %1 %2

%3
</source>
        <translation>Usage: virelta %1 %2

%3
</translation>
    </message>
    <message>
        <source>
인자:
</source>
        <translation>
Arguments:
</translation>
    </message>
    <message>
        <source>
옵션:
</source>
        <translation>
Options:
</translation>
    </message>
    <message>
        <source>%1부터 %2 사이의 정수</source>
        <translation>an integer from %1 to %2</translation>
    </message>
    <message>
        <source>%1부터 %2 사이의 수</source>
        <translation>a number from %1 to %2</translation>
    </message>
    <message>
        <source>%1부터 %2 사이, 예: %3</source>
        <translation>from %1 to %2, e.g. %3</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos;은(는) 쓸 수 없습니다 (%3)</source>
        <translation>--%1: cannot use &apos;%2&apos; (%3)</translation>
    </message>
    <message>
        <source>가능한 값: </source>
        <translation>possible values: </translation>
    </message>
</context>
<context>
    <name>CompletionActions</name>
    <message>
        <source>변환 완료</source>
        <translation>Conversion completed</translation>
    </message>
    <message>
        <source>편집 완료</source>
        <translation>Edit completed</translation>
    </message>
    <message>
        <source>다운로드 완료</source>
        <translation>Download completed</translation>
    </message>
</context>
<context>
    <name>ConvertCommand</name>
    <message>
        <source>FILE… [옵션]</source>
        <translation>FILE… [options]</translation>
    </message>
    <message>
        <source>파일마다 변환 작업을 만들어 작업 큐로 실행합니다. 출력은 창에서와 같이 입력 옆에
&apos;{이름}_converted_{밀리초}.{확장자}&apos;로 씁니다 (--output-dir이면 그 폴더에).</source>
        <translation>Convert each file as a task in the queue. As in the app window, the output goes
next to the input as &apos;{name}_converted_{ms}.{ext}&apos; (or into --output-dir).</translation>
    </message>
    <message>
        <source>변환할 미디어 파일</source>
        <translation>media files to convert</translation>
    </message>
    <message>
        <source>빠른 프리셋: </source>
        <translation>quick preset: </translation>
    </message>
    <message>
        <source>출력 컨테이너: </source>
        <translation>output format: </translation>
    </message>
    <message>
        <source>비디오 코덱: </source>
        <translation>video codec: </translation>
    </message>
    <message>
        <source>품질 CRF, 0(최고)부터 51</source>
        <translation>quality as CRF, 0 (best) to 51</translation>
    </message>
    <message>
        <source>비디오 비트레이트, 예: 2500k, 2.5M 또는 2500000 (100k부터 500M)</source>
        <translation>video bit rate, e.g. 2500k, 2.5M or 2500000 (100k to 500M)</translation>
    </message>
    <message>
        <source>목표 파일 크기(MB), 0.1부터 100000, 예: 25 또는 8.5</source>
        <translation>target file size in MB, 0.1 to 100000, e.g. 25 or 8.5</translation>
    </message>
    <message>
        <source>출력 해상도: 너비x높이 (예: 1280x720) 또는 2160p, 1440p, 1080p, 720p, 480p</source>
        <translation>output resolution: WIDTHxHEIGHT (e.g. 1280x720) or 2160p, 1440p, 1080p, 720p, 480p</translation>
    </message>
    <message>
        <source>인코딩 속도: </source>
        <translation>encoding speed: </translation>
    </message>
    <message>
        <source>하드웨어 가속: </source>
        <translation>hardware acceleration: </translation>
    </message>
    <message>
        <source>2패스 인코딩 (비트레이트·목표 크기에서 더 정확한 크기)</source>
        <translation>two-pass encoding (a more accurate size with a bit rate or target size)</translation>
    </message>
    <message>
        <source>오디오 코덱: </source>
        <translation>audio codec: </translation>
    </message>
    <message>
        <source>오디오 비트레이트, 예: 192k 또는 192000</source>
        <translation>audio bit rate, e.g. 192k or 192000</translation>
    </message>
    <message>
        <source>출력 폴더 (없으면 만듭니다)</source>
        <translation>output folder (created if missing)</translation>
    </message>
    <message>
        <source>동시에 실행할 작업 수, 1부터 8 (기본: 설정의 동시 작업 수)</source>
        <translation>number of tasks to run at once, 1 to 8 (default: the number in Settings)</translation>
    </message>
    <message>
        <source>출력 파일이 이미 있으면 바꿉니다 (없으면 그 파일은 거부합니다)</source>
        <translation>replace output files that already exist (otherwise such files are refused)</translation>
    </message>
    <message>
        <source>끝에 결과 요약을 JSON으로 씁니다</source>
        <translation>write a summary of the results as JSON at the end</translation>
    </message>
    <message>
        <source>폴더가 아닌 파일입니다</source>
        <translation>it is a file, not a folder</translation>
    </message>
    <message>
        <source>변환할 파일</source>
        <translation>file to convert</translation>
    </message>
    <message>
        <source>출력 파일이 이미 있습니다: %1 (바꾸려면 --overwrite를 지정하세요)</source>
        <translation>Output file already exists: %1 (use --overwrite to replace it)</translation>
    </message>
    <message>
        <source>대기 중</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>: 품질은 한 가지로만 정할 수 있습니다 (--crf, --video-bitrate, --target-size 중 하나)</source>
        <translation>: the quality can be set in only one way (one of --crf, --video-bitrate, --target-size)</translation>
    </message>
    <message>
        <source>비디오가 없는 출력입니다; --video-codec도 지정하세요</source>
        <translation>the output has no video; also specify --video-codec</translation>
    </message>
    <message>
        <source>너비x높이 (각 %1부터 %2 사이의 짝수) 또는 2160p, 1440p, 1080p, 720p, 480p</source>
        <translation>WIDTHxHEIGHT (each an even number from %1 to %2) or 2160p, 1440p, 1080p, 720p, 480p</translation>
    </message>
    <message>
        <source>가능한 값: </source>
        <translation>possible values: </translation>
    </message>
</context>
<context>
    <name>ConvertPage</name>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>파일 목록</source>
        <translation>File list</translation>
    </message>
    <message>
        <source>파일 추가</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>모두 선택</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>선택 해제</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>원본 파일과 같은 위치로</source>
        <translation>Use the source file&apos;s folder</translation>
    </message>
    <message>
        <source>변경</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>빠른 프리셋</source>
        <translation>Quick presets</translation>
    </message>
    <message>
        <source>출력 포맷</source>
        <translation>Output format</translation>
    </message>
    <message>
        <source>출력 위치</source>
        <translation>Output location</translation>
    </message>
    <message>
        <source>비디오 설정</source>
        <translation>Video settings</translation>
    </message>
    <message>
        <source>오디오 설정</source>
        <translation>Audio settings</translation>
    </message>
    <message>
        <source>진행 중인 작업 없음</source>
        <translation>No tasks in progress</translation>
    </message>
    <message>
        <source>파일을 선택하고 변환을 시작하세요</source>
        <translation>Select files and start the conversion</translation>
    </message>
    <message>
        <source>새 변환</source>
        <translation>New conversion</translation>
    </message>
    <message>
        <source>설정으로</source>
        <translation>Back to settings</translation>
    </message>
    <message>
        <source>설정</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>진행률</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>큐에 추가</source>
        <translation>Add to queue</translation>
    </message>
    <message>
        <source>선택한 파일을 작업 큐에 추가합니다</source>
        <translation>Add the selected files to the queue</translation>
    </message>
    <message>
        <source>중지</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>변환 시작</source>
        <translation>Start conversion</translation>
    </message>
    <message>
        <source>%1 파일에는 소리만 저장됩니다. 비디오를 넣으려면 출력 포맷에서 MP4, MKV, WebM, MOV 중 하나를 고르세요.</source>
        <translation>%1 files hold audio only. To include video, choose MP4, MKV, WebM or MOV as the output format.</translation>
    </message>
    <message>
        <source>원본 파일과 같은 위치</source>
        <translation>Same folder as the source file</translation>
    </message>
    <message>
        <source>변환 진행 중</source>
        <translation>Conversion in progress</translation>
    </message>
    <message>
        <source>변환 완료</source>
        <translation>Conversion completed</translation>
    </message>
    <message>
        <source>완료 %1 · 실패 %2 · 취소 %3</source>
        <translation>%1 done · %2 failed · %3 cancelled</translation>
    </message>
    <message>
        <source>변환 작업을 만들지 못했습니다: %1</source>
        <translation>Could not create the conversion tasks: %1</translation>
    </message>
    <message>
        <source>큐에 추가하지 못했습니다: %1</source>
        <translation>Could not add to the queue: %1</translation>
    </message>
    <message>
        <source>폴더 선택 창을 열 수 없습니다</source>
        <translation>Cannot open the folder dialog</translation>
    </message>
    <message>
        <source>폴더 선택 창을 열 수 없습니다: %1</source>
        <translation>Cannot open the folder dialog: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n개</source>
        <translation>
            <numerusform>%n</numerusform>
            <numerusform>%n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 변환</source>
        <translation>
            <numerusform>Convert %n file</numerusform>
            <numerusform>Convert %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>변환 설정</source>
        <translation>Conversion settings</translation>
    </message>
</context>
<context>
    <name>ConvertPreset</name>
    <message>
        <source>스마트폰</source>
        <translation>Smartphone</translation>
    </message>
    <message>
        <source>메신저</source>
        <translation>Messenger</translation>
    </message>
    <message>
        <source>이메일</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>MP3 추출</source>
        <translation>Extract MP3</translation>
    </message>
    <message>
        <source>FLAC 추출</source>
        <translation>Extract FLAC</translation>
    </message>
    <message>
        <source>무손실 복사</source>
        <translation>Lossless copy</translation>
    </message>
</context>
<context>
    <name>ConvertProvider</name>
    <message>
        <source>%1 — 다른 출력 폴더를 고르세요</source>
        <translation>%1 — choose another output folder</translation>
    </message>
</context>
<context>
    <name>ConvertTaskItem</name>
    <message>
        <source>완료 · %1</source>
        <translation>Done · %1</translation>
    </message>
</context>
<context>
    <name>ConvertTaskListModel</name>
    <message>
        <source>취소 중...</source>
        <translation>Cancelling...</translation>
    </message>
</context>
<context>
    <name>DependencyManager</name>
    <message>
        <source>확인할 체크섬이 없어 설치하지 않습니다: %1</source>
        <translation>Not installing without a checksum to verify: %1</translation>
    </message>
    <message>
        <source>도구 폴더를 만들 수 없습니다: %1</source>
        <translation>Cannot create the tools folder: %1</translation>
    </message>
    <message>
        <source>체크섬 목록에 이 파일이 없습니다: %1</source>
        <translation>This file is not in the checksum list: %1</translation>
    </message>
    <message>
        <source>내려받은 압축 파일에 %1이(가) 없습니다: %2</source>
        <translation>The downloaded archive does not contain %1: %2</translation>
    </message>
    <message>
        <source>내려받은 파일이 없습니다: %1</source>
        <translation>Downloaded file not found: %1</translation>
    </message>
    <message>
        <source>내려받은 파일을 읽을 수 없습니다: %1</source>
        <translation>Cannot read the downloaded file: %1</translation>
    </message>
    <message>
        <source>도구 폴더에 쓸 수 없습니다: %1</source>
        <translation>Cannot write to the tools folder: %1</translation>
    </message>
</context>
<context>
    <name>DependencySettingsPanel</name>
    <message>
        <source>설치 필요</source>
        <translation>Installation required</translation>
    </message>
    <message>
        <source>처리 중...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>설치되지 않음</source>
        <translation>Not installed</translation>
    </message>
    <message>
        <source>재설치</source>
        <translation>Reinstall</translation>
    </message>
    <message>
        <source>다운로드</source>
        <translation>Download</translation>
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
        <translation>Not enough disk space (%1 free, about %2 needed)</translation>
    </message>
</context>
<context>
    <name>DownloadCommand</name>
    <message>
        <source>URL… [옵션]</source>
        <translation>URL… [options]</translation>
    </message>
    <message>
        <source>온라인 동영상을 yt-dlp로 내려받습니다. 주소마다 작업이 하나씩 만들어져 차례로 진행됩니다.</source>
        <translation>Download online videos with yt-dlp. Each address becomes one task, and the tasks run one after another.</translation>
    </message>
    <message>
        <source>동영상 페이지 주소</source>
        <translation>addresses of video pages</translation>
    </message>
    <message>
        <source>저장할 폴더 (기본: 현재 폴더, 없으면 만듭니다)</source>
        <translation>folder to save into (default: the current folder; created if missing)</translation>
    </message>
    <message>
        <source>오디오만 MP3로 내려받습니다</source>
        <translation>download the audio only, as MP3</translation>
    </message>
    <message>
        <source>정확한 포맷 ID (품질 선택보다 우선)</source>
        <translation>exact format ID (takes precedence over the quality choice)</translation>
    </message>
    <message>
        <source>품질: </source>
        <translation>quality: </translation>
    </message>
    <message>
        <source> (기본: best)</source>
        <translation> (default: best)</translation>
    </message>
    <message>
        <source>자막(ko, en)을 함께 내려받아 파일에 넣습니다</source>
        <translation>also download subtitles (ko, en) and embed them in the file</translation>
    </message>
    <message>
        <source>썸네일을 파일에 넣지 않습니다</source>
        <translation>do not embed the thumbnail in the file</translation>
    </message>
    <message>
        <source>끝에 결과 요약을 JSON으로 씁니다</source>
        <translation>write a summary of the results as JSON at the end</translation>
    </message>
    <message>
        <source>내려받을 주소를 하나 이상 지정하세요</source>
        <translation>Specify at least one address to download</translation>
    </message>
    <message>
        <source>--audio는 --format, --quality, --subs와 함께 쓸 수 없습니다</source>
        <translation>--audio cannot be used with --format, --quality or --subs</translation>
    </message>
    <message>
        <source>빈 포맷 ID</source>
        <translation>empty format ID</translation>
    </message>
    <message>
        <source>가능한 값: </source>
        <translation>possible values: </translation>
    </message>
</context>
<context>
    <name>DownloadFileTypes</name>
    <message>
        <source>허용되지 않는 파일 형식입니다: %1</source>
        <translation>File type not allowed: %1</translation>
    </message>
</context>
<context>
    <name>DownloadFormatSelector</name>
    <message>
        <source>추천</source>
        <translation>Recommended</translation>
    </message>
    <message>
        <source>비디오</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>오디오</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>품질 선택</source>
        <translation>Select quality</translation>
    </message>
    <message>
        <source>최고 품질 포맷</source>
        <translation>Highest quality formats</translation>
    </message>
    <message>
        <source>사용 가능한 비디오 포맷이 없습니다</source>
        <translation>No video formats available</translation>
    </message>
    <message>
        <source>기타</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>사용 가능한 오디오 포맷이 없습니다</source>
        <translation>No audio formats available</translation>
    </message>
    <message>
        <source>포맷 목록</source>
        <translation>Format list</translation>
    </message>
</context>
<context>
    <name>DownloadInfoCard</name>
    <message>
        <source> 조회</source>
        <translation> views</translation>
    </message>
    <message numerus="yes">
        <source>플레이리스트: %n개 영상</source>
        <translation>
            <numerusform>Playlist: %n video</numerusform>
            <numerusform>Playlist: %n videos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DownloadPage</name>
    <message>
        <source>YouTube, Twitter 등 다양한 사이트에서 비디오를 다운로드합니다</source>
        <translation>Download videos from YouTube, Twitter and many other sites</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>출력 폴더</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>선택</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>비디오 정보를 가져오는 중...</source>
        <translation>Fetching video information...</translation>
    </message>
    <message>
        <source>다운로드 옵션</source>
        <translation>Download options</translation>
    </message>
    <message>
        <source>추가 옵션</source>
        <translation>More options</translation>
    </message>
    <message>
        <source>자막 다운로드</source>
        <translation>Download subtitles</translation>
    </message>
    <message>
        <source>사용 가능한 자막을 함께 다운로드</source>
        <translation>Also download available subtitles</translation>
    </message>
    <message>
        <source>썸네일 내장</source>
        <translation>Embed thumbnail</translation>
    </message>
    <message>
        <source>파일에 썸네일을 포함</source>
        <translation>Include the thumbnail in the file</translation>
    </message>
    <message>
        <source>다운로드</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>오디오만</source>
        <translation>Audio only</translation>
    </message>
    <message>
        <source>다운로드 목록</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>완료 항목 삭제</source>
        <translation>Clear completed</translation>
    </message>
    <message>
        <source>다운로드 목록이 비어 있습니다</source>
        <translation>The download list is empty</translation>
    </message>
    <message>
        <source>URL 붙여넣기</source>
        <translation>Paste URL</translation>
    </message>
    <message>
        <source>모두 취소</source>
        <translation>Cancel all</translation>
    </message>
    <message>
        <source>다운로드 위치 선택</source>
        <translation>Choose a download location</translation>
    </message>
    <message>
        <source>폴더 선택 창을 열 수 없습니다</source>
        <translation>Cannot open the folder dialog</translation>
    </message>
    <message>
        <source>폴더를 선택하지 못했습니다: %1</source>
        <translation>Could not choose a folder: %1</translation>
    </message>
    <message>
        <source>다운로드를 취소하지 못했습니다: %1</source>
        <translation>Could not cancel the download: %1</translation>
    </message>
    <message>
        <source>이미 끝난 다운로드입니다</source>
        <translation>The download has already finished</translation>
    </message>
    <message>
        <source>목록에 없는 다운로드입니다</source>
        <translation>The download is not in the list</translation>
    </message>
    <message>
        <source>다운로드를 모두 취소하지 못했습니다: %1</source>
        <translation>Could not cancel all downloads: %1</translation>
    </message>
    <message>
        <source>다운로드 설정</source>
        <translation>Download settings</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>DownloadProvider</name>
    <message>
        <source>URL을 입력하세요</source>
        <translation>Enter a URL</translation>
    </message>
    <message>
        <source>정보를 가져올 수 없습니다: %1</source>
        <translation>Could not get the information: %1</translation>
    </message>
    <message>
        <source>출력 폴더를 선택하세요</source>
        <translation>Choose an output folder</translation>
    </message>
    <message>
        <source>URL과 출력 폴더를 확인하세요</source>
        <translation>Check the URL and the output folder</translation>
    </message>
    <message>
        <source>다운로드 시작 실패: %1</source>
        <translation>Could not start the download: %1</translation>
    </message>
</context>
<context>
    <name>DownloadQuality</name>
    <message>
        <source>최고 품질</source>
        <translation>Highest quality</translation>
    </message>
    <message>
        <source>고품질 (1080p)</source>
        <translation>High quality (1080p)</translation>
    </message>
    <message>
        <source>중간 (720p)</source>
        <translation>Medium (720p)</translation>
    </message>
    <message>
        <source>저품질 (480p)</source>
        <translation>Low quality (480p)</translation>
    </message>
    <message>
        <source>최저 (360p)</source>
        <translation>Lowest (360p)</translation>
    </message>
</context>
<context>
    <name>DownloadService</name>
    <message>
        <source>열 파일이 없습니다</source>
        <translation>There is no file to open</translation>
    </message>
    <message>
        <source>파일 형식을 확인할 수 없어 열지 않았습니다</source>
        <translation>The file type could not be checked, so the file was not opened</translation>
    </message>
    <message>
        <source>미디어 파일이 아니어서 열지 않았습니다</source>
        <translation>Not a media file, so it was not opened</translation>
    </message>
</context>
<context>
    <name>DownloadTaskListModel</name>
    <message>
        <source>MP3 오디오</source>
        <translation>MP3 audio</translation>
    </message>
    <message>
        <source>포맷 %1</source>
        <translation>Format %1</translation>
    </message>
</context>
<context>
    <name>DownloadTaskStatus</name>
    <message>
        <source>대기 중</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>정보 가져오는 중</source>
        <translation>Fetching information</translation>
    </message>
    <message>
        <source>다운로드 중</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>처리 중</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>EditCommand</name>
    <message>
        <source>--start와 --end 사이만 남깁니다</source>
        <translation>Keep only the part between --start and --end</translation>
    </message>
    <message>
        <source>FILE --start TIME --end TIME [--mode lossless|precise] [옵션]</source>
        <translation>FILE --start TIME --end TIME [--mode lossless|precise] [options]</translation>
    </message>
    <message>
        <source>여러 파일을 순서대로 이어 붙입니다 (형식이 같으면 스트림 복사, 다르면 첫 파일 형식으로 다시 인코딩)</source>
        <translation>Join several files end to end, in order (stream copy if their formats match, otherwise re-encode to the first file&apos;s format)</translation>
    </message>
    <message>
        <source>FILE FILE… [옵션]</source>
        <translation>FILE FILE… [options]</translation>
    </message>
    <message>
        <source>재생 속도를 바꿉니다 (0.25배부터 4배)</source>
        <translation>Change the playback speed (0.25× to 4×)</translation>
    </message>
    <message>
        <source>FILE --factor F [옵션]</source>
        <translation>FILE --factor F [options]</translation>
    </message>
    <message>
        <source>해상도를 바꿉니다 (기본: 비율 유지, 여백 추가)</source>
        <translation>Change the resolution (default: keep the aspect ratio, add borders)</translation>
    </message>
    <message>
        <source>FILE --width W --height H [--stretch] [옵션]</source>
        <translation>FILE --width W --height H [--stretch] [options]</translation>
    </message>
    <message>
        <source>회전합니다</source>
        <translation>Rotate the video</translation>
    </message>
    <message>
        <source>FILE --angle A [옵션]</source>
        <translation>FILE --angle A [options]</translation>
    </message>
    <message>
        <source>뒤집습니다</source>
        <translation>Flip the video</translation>
    </message>
    <message>
        <source>FILE --direction D [옵션]</source>
        <translation>FILE --direction D [options]</translation>
    </message>
    <message>
        <source>--%1을(를) 지정하세요</source>
        <translation>Specify --%1</translation>
    </message>
    <message>
        <source>편집을 지정하세요: </source>
        <translation>Specify an edit: </translation>
    </message>
    <message>
        <source>알 수 없는 편집입니다: %1 (가능한 값: %2)</source>
        <translation>Unknown edit: %1 (possible values: %2)</translation>
    </message>
    <message>
        <source>이어 붙일 파일, 순서대로</source>
        <translation>files to join, in order</translation>
    </message>
    <message>
        <source>편집할 미디어 파일</source>
        <translation>media file to edit</translation>
    </message>
    <message>
        <source>시작 시각: 초, 분:초 또는 시:분:초 (소수 가능)</source>
        <translation>start time: seconds, min:sec or h:min:sec (fractions allowed)</translation>
    </message>
    <message>
        <source>끝 시각 (시작보다 뒤)</source>
        <translation>end time (after the start)</translation>
    </message>
    <message>
        <source>lossless (빠름, 키프레임에서 자름, 기본) 또는 precise (재인코딩)</source>
        <translation>lossless (fast, cuts at keyframes, default) or precise (re-encodes)</translation>
    </message>
    <message>
        <source>속도 배율, 0.25부터 4</source>
        <translation>speed factor, 0.25 to 4</translation>
    </message>
    <message>
        <source>너비 (픽셀)</source>
        <translation>width in pixels</translation>
    </message>
    <message>
        <source>높이 (픽셀)</source>
        <translation>height in pixels</translation>
    </message>
    <message>
        <source>비율을 유지하지 않고 정확히 그 크기로 늘립니다</source>
        <translation>stretch to exactly that size instead of keeping the aspect ratio</translation>
    </message>
    <message>
        <source>회전: </source>
        <translation>rotation: </translation>
    </message>
    <message>
        <source>뒤집기: </source>
        <translation>flip: </translation>
    </message>
    <message>
        <source>출력 파일 (기본: 첫 파일 옆에 &apos;{이름}_merged_{밀리초}.{확장자}&apos;)</source>
        <translation>output file (default: &apos;{name}_merged_{ms}.{ext}&apos; next to the first file)</translation>
    </message>
    <message>
        <source>출력 파일 (기본: 입력 옆에 &apos;{이름}_{편집}_{밀리초}.{확장자}&apos;)</source>
        <translation>output file (default: &apos;{name}_{edit}_{ms}.{ext}&apos; next to the input)</translation>
    </message>
    <message>
        <source>출력 파일이 이미 있으면 바꿉니다 (없으면 거부합니다)</source>
        <translation>replace the output file if it already exists (otherwise refuse)</translation>
    </message>
    <message>
        <source>끝에 결과 요약을 JSON으로 씁니다</source>
        <translation>write a summary of the results as JSON at the end</translation>
    </message>
    <message>
        <source>merge에는 두 개 이상의 파일이 필요합니다</source>
        <translation>merge needs at least two files</translation>
    </message>
    <message>
        <source>%1은(는) 파일 하나만 받습니다</source>
        <translation>%1 takes only one file</translation>
    </message>
    <message>
        <source>편집할 파일</source>
        <translation>file to edit</translation>
    </message>
    <message>
        <source>예: 90, 1:30, 00:01:30.5</source>
        <translation>e.g. 90, 1:30, 00:01:30.5</translation>
    </message>
    <message>
        <source>--start보다 뒤여야 합니다</source>
        <translation>must be after --start</translation>
    </message>
    <message>
        <source>입력 파일과 같은 파일입니다</source>
        <translation>it is the same file as the input file</translation>
    </message>
    <message>
        <source>이미 있는 파일입니다; 바꾸려면 --overwrite를 지정하세요</source>
        <translation>the file already exists; use --overwrite to replace it</translation>
    </message>
    <message>
        <source>사용법: virelta edit &lt;편집&gt; FILE… [옵션]

미디어 파일에 고정된 편집을 ffmpeg 한 번으로 합니다. -o가 없으면 출력은 입력 옆에 씁니다.

편집:
</source>
        <translation>Usage: virelta edit &lt;edit&gt; FILE… [options]

Apply one fixed edit to a media file in a single ffmpeg run. Without -o, the output is written next to the input.

Edits:
</translation>
    </message>
    <message>
        <source>
&apos;virelta edit &lt;편집&gt; --help&apos;로 각 편집의 옵션을 봅니다.
</source>
        <translation>
See &apos;virelta edit &lt;edit&gt; --help&apos; for each edit&apos;s options.
</translation>
    </message>
</context>
<context>
    <name>EditFileCard</name>
    <message>
        <source>변경</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>파일 없음</source>
        <translation>No file</translation>
    </message>
</context>
<context>
    <name>EditInputCheck</name>
    <message>
        <source>종료 시간을 입력하세요</source>
        <translation>Enter an end time</translation>
    </message>
    <message>
        <source>종료 시간은 시작 시간보다 뒤여야 합니다</source>
        <translation>The end time must be after the start time</translation>
    </message>
    <message>
        <source>영상 길이(%1)를 넘습니다</source>
        <translation>Goes beyond the video&apos;s duration (%1)</translation>
    </message>
    <message>
        <source>병합하려면 파일을 두 개 이상 추가하세요</source>
        <translation>Add at least two files to merge</translation>
    </message>
    <message>
        <source>너비와 높이는 %1–%2 픽셀이어야 합니다</source>
        <translation>Width and height must be %1–%2 pixels</translation>
    </message>
    <message>
        <source>짝수로 맞췄습니다: %1×%2</source>
        <translation>Rounded to even numbers: %1×%2</translation>
    </message>
    <message>
        <source>%1 · 오디오만</source>
        <translation>%1 · audio only</translation>
    </message>
</context>
<context>
    <name>EditMergePanel</name>
    <message>
        <source>파일 병합</source>
        <translation>Merge files</translation>
    </message>
    <message>
        <source>여러 파일을 순서대로 하나로 합칩니다.</source>
        <translation>Joins several files into one, in order.</translation>
    </message>
    <message>
        <source>파일 추가</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>형식이 다른 파일이 있어 다시 인코딩합니다</source>
        <translation>Some files differ in format, so they will be re-encoded</translation>
    </message>
    <message>
        <source>%1번째</source>
        <translation>#%1</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>Remove</translation>
    </message>
    <message numerus="yes">
        <source>%n개 파일 병합</source>
        <translation>
            <numerusform>Merge %n file</numerusform>
            <numerusform>Merge %n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditPage</name>
    <message>
        <source>트리밍</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>회전/뒤집기</source>
        <translation>Rotate/flip</translation>
    </message>
    <message>
        <source>크기 조정</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>속도</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>병합</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>편집할 파일을 선택하세요</source>
        <translation>Select a file to edit</translation>
    </message>
    <message>
        <source>파일 열기</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>내보내기</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>파일을 확인하는 중...</source>
        <translation>Checking the file...</translation>
    </message>
    <message>
        <source>트리밍 내보내기</source>
        <translation>Export trimmed</translation>
    </message>
    <message>
        <source>회전 내보내기</source>
        <translation>Export rotated</translation>
    </message>
    <message>
        <source>뒤집기 내보내기</source>
        <translation>Export flipped</translation>
    </message>
    <message>
        <source>크기 조정 내보내기</source>
        <translation>Export resized</translation>
    </message>
    <message>
        <source>속도 변경 내보내기</source>
        <translation>Export with speed change</translation>
    </message>
    <message>
        <source>병합 내보내기</source>
        <translation>Export merged</translation>
    </message>
    <message>
        <source>편집 종류</source>
        <translation>Edit type</translation>
    </message>
    <message>
        <source>회전/뒤집기 내보내기…</source>
        <translation>Export rotated/flipped…</translation>
    </message>
    <message>
        <source>회전 내보내기 (%1)</source>
        <translation>Export rotated (%1)</translation>
    </message>
    <message>
        <source>뒤집기 내보내기 (%1)</source>
        <translation>Export flipped (%1)</translation>
    </message>
</context>
<context>
    <name>EditProvider</name>
    <message>
        <source>미디어 파일이 아닙니다: %1</source>
        <translation>Not a media file: %1</translation>
    </message>
    <message>
        <source>파일을 찾을 수 없습니다: %1</source>
        <translation>File not found: %1</translation>
    </message>
</context>
<context>
    <name>EditResizePanel</name>
    <message>
        <source>해상도 프리셋</source>
        <translation>Resolution presets</translation>
    </message>
    <message>
        <source>사용자 정의</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>너비</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>높이</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>비율 유지</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <source>원본 비율을 유지하며 레터박스 추가</source>
        <translation>Keeps the original aspect ratio and adds letterboxing</translation>
    </message>
    <message>
        <source>%1×%2로 변경</source>
        <translation>Resize to %1×%2</translation>
    </message>
</context>
<context>
    <name>EditRunStatus</name>
    <message>
        <source>중지</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>폴더에서 보기</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>편집 중... %1%</source>
        <translation>Editing... %1%</translation>
    </message>
    <message>
        <source>편집 중...</source>
        <translation>Editing...</translation>
    </message>
    <message>
        <source>실패: %1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>완료: %1</source>
        <translation>Done: %1</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>알 수 없는 오류</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>EditSpeedPanel</name>
    <message>
        <source>재생 속도</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>느림</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>빠름</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>속도 변경 적용</source>
        <translation>Apply speed change</translation>
    </message>
    <message>
        <source>%1× 속도</source>
        <translation>%1× speed</translation>
    </message>
    <message>
        <source>속도</source>
        <translation>Speed</translation>
    </message>
</context>
<context>
    <name>EditTaskStatus</name>
    <message>
        <source>진행 중</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>대기 중</source>
        <translation>Waiting</translation>
    </message>
</context>
<context>
    <name>EditTransformPanel</name>
    <message>
        <source>회전</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>회전 적용</source>
        <translation>Apply rotation</translation>
    </message>
    <message>
        <source>뒤집기</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>뒤집기 적용</source>
        <translation>Apply flip</translation>
    </message>
</context>
<context>
    <name>EditTrimPanel</name>
    <message>
        <source>트리밍 범위</source>
        <translation>Trim range</translation>
    </message>
    <message>
        <source>시작 시간</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>종료 시간</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>트리밍 모드</source>
        <translation>Trim mode</translation>
    </message>
    <message>
        <source>무손실 (빠름)</source>
        <translation>Lossless (fast)</translation>
    </message>
    <message>
        <source>스트림을 복사해 빠르게 자릅니다. 키프레임에서 잘립니다.</source>
        <translation>Copies the streams for a quick cut. Cuts at keyframes.</translation>
    </message>
    <message>
        <source>정밀 (느림)</source>
        <translation>Precise (slow)</translation>
    </message>
    <message>
        <source>다시 인코딩해 지정한 시간에 정확히 자릅니다.</source>
        <translation>Re-encodes to cut exactly at the times you set.</translation>
    </message>
    <message>
        <source>트리밍 실행</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>무손실 자르기는 시작 시간 앞의 키프레임(%1초)에서 시작합니다. 정확히 자르려면 &quot;정밀&quot;을 선택하세요.</source>
        <translation>A lossless cut starts at the keyframe before the start time (%1 s). To cut exactly, choose &quot;Precise&quot;.</translation>
    </message>
</context>
<context>
    <name>EncodingPreset</name>
    <message>
        <source>초고속</source>
        <translation>Ultrafast</translation>
    </message>
    <message>
        <source>매우 빠름</source>
        <translation>Superfast</translation>
    </message>
    <message>
        <source>아주 빠름</source>
        <translation>Very fast</translation>
    </message>
    <message>
        <source>더 빠름</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>빠름</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>보통</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>느림</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>더 느림</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>아주 느림</source>
        <translation>Very slow</translation>
    </message>
</context>
<context>
    <name>FFmpegWrapper</name>
    <message>
        <source>하드웨어 인코더를 사용할 수 없어 소프트웨어로 변환했습니다</source>
        <translation>The hardware encoder was unavailable, so the file was converted in software</translation>
    </message>
    <message>
        <source>목표 크기에 맞추지 못했습니다: %1 (목표 %2)</source>
        <translation>Could not reach the target size: %1 (target %2)</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>주소에서 영상을 찾을 수 없습니다 (HTTP %1)</source>
        <translation>No video found at this address (HTTP %1)</translation>
    </message>
    <message>
        <source>사이트가 접근을 허락하지 않습니다 (HTTP %1)</source>
        <translation>The site denied access (HTTP %1)</translation>
    </message>
    <message>
        <source>사이트가 오류로 응답했습니다 (HTTP %1)</source>
        <translation>The site responded with an error (HTTP %1)</translation>
    </message>
    <message>
        <source>사이트에 연결할 수 없습니다</source>
        <translation>Cannot connect to the site</translation>
    </message>
    <message>
        <source>이 사이트는 지원되지 않습니다</source>
        <translation>This site is not supported</translation>
    </message>
    <message>
        <source>올바른 주소가 아닙니다</source>
        <translation>Not a valid address</translation>
    </message>
    <message>
        <source>yt-dlp가 설치되어 있지 않습니다 — 설정에서 설치하세요</source>
        <translation>yt-dlp is not installed — install it in Settings</translation>
    </message>
    <message>
        <source>FFmpeg가 설치되어 있지 않습니다 — 설정에서 설치하세요</source>
        <translation>FFmpeg is not installed — install it in Settings</translation>
    </message>
    <message>
        <source>디스크 공간이 부족합니다</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>출력 폴더에 쓸 수 없습니다</source>
        <translation>Cannot write to the output folder</translation>
    </message>
    <message>
        <source>파일을 찾을 수 없습니다</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>미디어 파일이 아닙니다</source>
        <translation>Not a media file</translation>
    </message>
    <message>
        <source>변환할 영상이나 소리가 없습니다</source>
        <translation>No video or audio to convert</translation>
    </message>
    <message>
        <source>선택한 인코더를 쓸 수 없습니다 — 다른 코덱을 고르거나 하드웨어 가속을 끄세요</source>
        <translation>The selected encoder cannot be used — choose another codec or turn off hardware acceleration</translation>
    </message>
    <message>
        <source>선택한 코덱은 이 출력 형식에 담을 수 없습니다 — 다른 코덱이나 형식을 고르세요</source>
        <translation>The selected codec cannot be stored in this output format — choose another codec or format</translation>
    </message>
    <message>
        <source>이 파일의 코덱은 지원되지 않습니다</source>
        <translation>This file&apos;s codec is not supported</translation>
    </message>
    <message>
        <source>파일을 분석할 수 없습니다</source>
        <translation>Cannot analyze the file</translation>
    </message>
    <message>
        <source>yt-dlp가 오래되었을 수 있습니다 — 설정에서 재설치하세요</source>
        <translation>yt-dlp may be out of date — reinstall it in Settings</translation>
    </message>
    <message>
        <source>같은 이름의 출력 파일이 이미 있습니다</source>
        <translation>An output file with the same name already exists</translation>
    </message>
    <message>
        <source>출력 파일이 입력 파일과 같습니다 — 다른 폴더나 형식을 고르세요</source>
        <translation>The output file is the same as the input file — choose another folder or format</translation>
    </message>
    <message>
        <source>다른 작업이 같은 출력 파일을 쓰고 있습니다</source>
        <translation>Another task is writing the same output file</translation>
    </message>
    <message>
        <source>출력 파일이 만들어지지 않았습니다</source>
        <translation>The output file was not created</translation>
    </message>
    <message>
        <source>변환하지 못했습니다</source>
        <translation>Conversion failed</translation>
    </message>
    <message>
        <source>파일을 읽을 수 없습니다</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>알 수 없는 오류</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Virelta Pro를 시작하지 못했습니다: %1</source>
        <translation>Virelta Pro could not start: %1</translation>
    </message>
    <message>
        <source>응답이 없습니다</source>
        <translation>No response</translation>
    </message>
    <message>
        <source>다운로드가 중간에 끊겼습니다</source>
        <translation>The download was interrupted</translation>
    </message>
    <message>
        <source>안전한 연결을 맺을 수 없습니다</source>
        <translation>Cannot establish a secure connection</translation>
    </message>
    <message>
        <source>서버가 요청을 거절했습니다 (HTTP %1)</source>
        <translation>The server refused the request (HTTP %1)</translation>
    </message>
    <message>
        <source>내려받지 못했습니다</source>
        <translation>Download failed</translation>
    </message>
    <message>
        <source>내려받은 파일의 체크섬이 맞지 않습니다</source>
        <translation>The downloaded file&apos;s checksum does not match</translation>
    </message>
    <message>
        <source>내려받은 파일의 압축을 풀 수 없습니다</source>
        <translation>Cannot extract the downloaded file</translation>
    </message>
    <message>
        <source>서버에 파일이 없습니다 (HTTP %1)</source>
        <translation>File not found on the server (HTTP %1)</translation>
    </message>
    <message>
        <source>내려받은 파일을 저장할 수 없습니다</source>
        <translation>Cannot save the downloaded file</translation>
    </message>
</context>
<context>
    <name>FileDropZone</name>
    <message>
        <source>파일 찾아보기</source>
        <translation>Browse files</translation>
    </message>
    <message>
        <source>지원: MP4, MKV, AVI, MOV, MP3, AAC, FLAC 등</source>
        <translation>Supported: MP4, MKV, AVI, MOV, MP3, AAC, FLAC and more</translation>
    </message>
    <message>
        <source>파일 선택 중 오류: %1</source>
        <translation>Error while selecting files: %1</translation>
    </message>
    <message>
        <source>파일 대화상자를 열 수 없습니다</source>
        <translation>Cannot open the file dialog</translation>
    </message>
    <message>
        <source>지원되지 않는 파일 형식입니다</source>
        <translation>Unsupported file type</translation>
    </message>
    <message>
        <source>파일을 놓으세요</source>
        <translation>Drop files here</translation>
    </message>
    <message>
        <source>파일을 여기에 드래그하거나</source>
        <translation>Drag files here, or</translation>
    </message>
</context>
<context>
    <name>FileListItem</name>
    <message>
        <source>선택</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>다시 분석</source>
        <translation>Analyze again</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>선택됨</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>선택 안 됨</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>분석 중...</source>
        <translation>Analyzing...</translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message>
        <source>전체 선택</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>정렬</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>선택 반전</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>모두 제거</source>
        <translation>Remove all</translation>
    </message>
    <message>
        <source>파일 검색...</source>
        <translation>Search files...</translation>
    </message>
    <message>
        <source>검색 결과가 없습니다</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>파일 목록</source>
        <translation>File list</translation>
    </message>
    <message>
        <source>모든 파일 제거</source>
        <translation>Remove all files</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>전체 선택 해제</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>선택된 파일 제거 (%1)</source>
        <translation>Remove selected files (%1)</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%n개의 파일을 목록에서 제거하시겠습니까?</source>
        <translation>
            <numerusform>Remove %n file from the list?</numerusform>
            <numerusform>Remove %n files from the list?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 파일</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 선택됨</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n개 로딩 중...</source>
        <translation>
            <numerusform>%n loading...</numerusform>
            <numerusform>%n loading...</numerusform>
        </translation>
    </message>
    <message>
        <source>파일 검색</source>
        <translation>Search files</translation>
    </message>
</context>
<context>
    <name>FlipDirection</name>
    <message>
        <source>없음</source>
        <translation>None</translation>
    </message>
    <message>
        <source>좌우 뒤집기</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>상하 뒤집기</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>양방향 뒤집기</source>
        <translation>Both</translation>
    </message>
</context>
<context>
    <name>FormatSegmentedControl</name>
    <message>
        <source>소리만 저장하는 포맷입니다. 오디오 코덱을 바꾸면 함께 바뀝니다</source>
        <translation>Audio-only format. Changing the audio codec changes it too</translation>
    </message>
</context>
<context>
    <name>HardwareAccel</name>
    <message>
        <source>없음</source>
        <translation>None</translation>
    </message>
    <message>
        <source>CPU 인코딩</source>
        <translation>CPU encoding</translation>
    </message>
</context>
<context>
    <name>InputFiles</name>
    <message>
        <source>%1을(를) 하나 이상 지정하세요</source>
        <translation>Specify at least one %1</translation>
    </message>
    <message>
        <source>파일을 찾을 수 없습니다: </source>
        <translation>File not found: </translation>
    </message>
    <message>
        <source>파일이 아닙니다: </source>
        <translation>Not a file: </translation>
    </message>
</context>
<context>
    <name>InstallationDialog</name>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>필수 도구 설치</source>
        <translation>Install required tools</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>모두 지우기</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>기록이 없습니다</source>
        <translation>No entries</translation>
    </message>
    <message>
        <source>로그</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>로그 검색...</source>
        <translation>Search log...</translation>
    </message>
    <message>
        <source>모든 수준</source>
        <translation>All levels</translation>
    </message>
    <message>
        <source>모든 분류</source>
        <translation>All categories</translation>
    </message>
    <message>
        <source>로그 지우기</source>
        <translation>Clear log</translation>
    </message>
    <message>
        <source>모든 기록을 지울까요? 되돌릴 수 없습니다.</source>
        <translation>Clear all entries? This cannot be undone.</translation>
    </message>
    <message>
        <source>지우기</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>%n개 기록 (전체 %1개)</source>
        <translation>
            <numerusform>%n entry (%1 total)</numerusform>
            <numerusform>%n entries (%1 total)</numerusform>
        </translation>
    </message>
    <message>
        <source>로그 검색</source>
        <translation>Search log</translation>
    </message>
</context>
<context>
    <name>LogEntryDelegate</name>
    <message>
        <source>디버그</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>정보</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>경고</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>오류</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>성공</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>시스템</source>
        <translation>System</translation>
    </message>
    <message>
        <source>화면</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>File</translation>
    </message>
    <message>
        <source>네트워크</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>플러그인</source>
        <translation>Plugins</translation>
    </message>
</context>
<context>
    <name>MainAppWindow</name>
    <message>
        <source>진행 중인 작업이 있습니다. 종료하면 모든 작업이 중지됩니다. 종료하시겠습니까?</source>
        <translation>Some tasks are still in progress. Quitting will stop all tasks. Quit anyway?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>변환</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>편집</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>다운로드</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>작업 목록</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>작업 큐</source>
        <translation>Queue</translation>
    </message>
    <message>
        <source>플러그인</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>설정</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>섹션</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>필수 도구(FFmpeg, yt-dlp)가 설치되지 않았습니다. 앱 기능이 제한될 수 있습니다.</source>
        <translation>Required tools (FFmpeg, yt-dlp) are not installed. Some features may not work.</translation>
    </message>
    <message>
        <source>지금 설치 (One-Click)</source>
        <translation>Install now (one click)</translation>
    </message>
</context>
<context>
    <name>NativeFileDialogChannel</name>
    <message>
        <source>미디어 파일</source>
        <translation>Media files</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>파일 이름이 너무 깁니다 (%1바이트, 최대 %2바이트): %3</source>
        <translation>File name too long (%1 bytes, max %2 bytes): %3</translation>
    </message>
</context>
<context>
    <name>PathEncoding</name>
    <message>
        <source>파일 이름을 읽을 수 없습니다 (UTF-8이 아닌 이름)</source>
        <translation>Cannot read the file name (not UTF-8)</translation>
    </message>
</context>
<context>
    <name>PluginCard</name>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>설치됨</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>설치 취소</source>
        <translation>Cancel installation</translation>
    </message>
    <message>
        <source>다운로드 크기</source>
        <translation>Download size</translation>
    </message>
    <message>
        <source>설치 크기</source>
        <translation>Installed size</translation>
    </message>
    <message>
        <source>다시 시도</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>다시 시도: %1</source>
        <translation>Retry: %1</translation>
    </message>
    <message>
        <source>업데이트</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>설치</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>미지원</source>
        <translation>Unsupported</translation>
    </message>
</context>
<context>
    <name>PluginCategory</name>
    <message>
        <source>음성 인식</source>
        <translation>Speech recognition</translation>
    </message>
    <message>
        <source>음원 분리</source>
        <translation>Audio separation</translation>
    </message>
    <message>
        <source>영상 처리</source>
        <translation>Video processing</translation>
    </message>
    <message>
        <source>이미지 처리</source>
        <translation>Image processing</translation>
    </message>
    <message>
        <source>기타</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>PluginFailureText</name>
    <message>
        <source>플러그인 목록에 없습니다</source>
        <translation>Not in the plugin list</translation>
    </message>
    <message>
        <source>이 운영체제에서는 쓸 수 없는 플러그인입니다</source>
        <translation>This plugin is not available for this operating system</translation>
    </message>
    <message>
        <source>필요한 플러그인들이 서로를 필요로 합니다</source>
        <translation>The required plugins depend on each other</translation>
    </message>
    <message>
        <source>필요한 플러그인 %1: %2</source>
        <translation>Required plugin %1: %2</translation>
    </message>
    <message>
        <source>서버에 플러그인 파일이 없습니다</source>
        <translation>Plugin file not found on the server</translation>
    </message>
    <message>
        <source>압축 파일에 허용되지 않는 내용이 있습니다</source>
        <translation>The archive contains content that is not allowed</translation>
    </message>
    <message>
        <source>플러그인에 실행 파일이 없습니다</source>
        <translation>The plugin has no executable file</translation>
    </message>
    <message>
        <source>플러그인 폴더에 쓸 수 없습니다</source>
        <translation>Cannot write to the plugin folder</translation>
    </message>
    <message>
        <source>플러그인 관리자가 준비되지 않았습니다</source>
        <translation>The plugin manager is not ready</translation>
    </message>
    <message>
        <source>플러그인 작업을 마치지 못했습니다</source>
        <translation>Could not complete the plugin task</translation>
    </message>
</context>
<context>
    <name>PluginManager</name>
    <message>
        <source>플러그인 ID가 올바르지 않습니다: %1</source>
        <translation>Invalid plugin ID: %1</translation>
    </message>
    <message>
        <source>설치가 취소되었습니다</source>
        <translation>Installation cancelled</translation>
    </message>
    <message>
        <source>체크섬(sha256)이 없는 플러그인은 설치할 수 없습니다</source>
        <translation>Plugins without a checksum (sha256) cannot be installed</translation>
    </message>
    <message>
        <source>다운로드 크기가 선언된 크기(%1)를 넘었습니다</source>
        <translation>The download exceeded its declared size (%1)</translation>
    </message>
    <message>
        <source>다운로드 크기가 허용된 최대 크기(%1)를 넘었습니다</source>
        <translation>The download exceeded the maximum allowed size (%1)</translation>
    </message>
    <message>
        <source>다운로드가 %1초 동안 멈춰 있습니다</source>
        <translation>The download has stalled for %1 s</translation>
    </message>
    <message>
        <source>다운로드 중...</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>다운로드 완료</source>
        <translation>Download completed</translation>
    </message>
    <message>
        <source>압축 해제 중...</source>
        <translation>Extracting...</translation>
    </message>
    <message>
        <source>설치 완료</source>
        <translation>Installation completed</translation>
    </message>
    <message>
        <source>제거 중...</source>
        <translation>Removing...</translation>
    </message>
    <message>
        <source>제거 완료</source>
        <translation>Removed</translation>
    </message>
</context>
<context>
    <name>PluginPage</name>
    <message>
        <source>새로고침</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>사용 가능한 플러그인이 없습니다</source>
        <translation>No plugins available</translation>
    </message>
    <message>
        <source>플러그인 검색...</source>
        <translation>Search plugins...</translation>
    </message>
    <message>
        <source>플러그인 검색</source>
        <translation>Search plugins</translation>
    </message>
    <message>
        <source>카테고리</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>모든 카테고리</source>
        <translation>All categories</translation>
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
        <translation>list | install ID… | uninstall ID… | update ID… [options]</translation>
    </message>
    <message>
        <source>플러그인 목록을 보여 주거나 플러그인을 설치, 제거, 업데이트합니다.</source>
        <translation>List plugins, or install, uninstall or update them.</translation>
    </message>
    <message>
        <source>레지스트리의 플러그인과 설치된 플러그인</source>
        <translation>the plugins in the registry and the installed plugins</translation>
    </message>
    <message>
        <source>플러그인 설치 (의존 플러그인 먼저)</source>
        <translation>install plugins (their dependencies first)</translation>
    </message>
    <message>
        <source>플러그인 제거</source>
        <translation>uninstall plugins</translation>
    </message>
    <message>
        <source>제거한 뒤 레지스트리의 버전으로 다시 설치</source>
        <translation>uninstall, then reinstall the registry&apos;s version</translation>
    </message>
    <message>
        <source>결과를 JSON으로 씁니다</source>
        <translation>write the result as JSON</translation>
    </message>
    <message>
        <source>하위 명령을 지정하세요: list, install, uninstall, update</source>
        <translation>Specify a subcommand: list, install, uninstall, update</translation>
    </message>
    <message>
        <source>알 수 없는 하위 명령입니다: </source>
        <translation>Unknown subcommand: </translation>
    </message>
    <message>
        <source>플러그인 ID를 지정하세요</source>
        <translation>Specify a plugin ID</translation>
    </message>
    <message>
        <source>list는 인자를 받지 않습니다: </source>
        <translation>list takes no arguments: </translation>
    </message>
    <message>
        <source>플러그인 매니저 초기화 실패: </source>
        <translation>Could not initialize the plugin manager: </translation>
    </message>
    <message>
        <source>이름</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>버전</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>상태</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>설치됨 (%1)</source>
        <translation>Installed (%1)</translation>
    </message>
    <message>
        <source>, 업데이트 있음</source>
        <translation>, update available</translation>
    </message>
    <message>
        <source>이 플랫폼 미지원</source>
        <translation>Not supported on this platform</translation>
    </message>
</context>
<context>
    <name>ProbeCommand</name>
    <message>
        <source> (기본)</source>
        <translation> (default)</translation>
    </message>
    <message>
        <source> (강제)</source>
        <translation> (forced)</translation>
    </message>
    <message>
        <source>FILE… [옵션]</source>
        <translation>FILE… [options]</translation>
    </message>
    <message>
        <source>읽을 미디어 파일</source>
        <translation>media files to read</translation>
    </message>
    <message>
        <source>MediaInfo 레코드의 JSON 배열을 씁니다 (파일 순서대로)</source>
        <translation>write a JSON array of MediaInfo records (in file order)</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>File</translation>
    </message>
    <message>
        <source>  형식: </source>
        <translation>  Format: </translation>
    </message>
    <message>
        <source>  길이: %1  크기: %2</source>
        <translation>  Duration: %1  Size: %2</translation>
    </message>
    <message>
        <source>  비트레이트: </source>
        <translation>  Bit rate: </translation>
    </message>
    <message>
        <source>  비디오 #%1: %2 %3×%4</source>
        <translation>  Video #%1: %2 %3×%4</translation>
    </message>
    <message>
        <source> 회전 %1°</source>
        <translation> rotation %1°</translation>
    </message>
    <message>
        <source>  오디오 #%1: %2</source>
        <translation>  Audio #%1: %2</translation>
    </message>
    <message>
        <source>  자막 #%1: %2</source>
        <translation>  Subtitle #%1: %2</translation>
    </message>
    <message>
        <source>미디어 파일을 읽어 컨테이너, 길이, 크기와 스트림을 보여 줍니다.</source>
        <translation>Read media files and show their format, duration, size and streams.</translation>
    </message>
</context>
<context>
    <name>ProgressPrinter</name>
    <message>
        <source>시작: %1
</source>
        <translation>Started: %1
</translation>
    </message>
    <message>
        <source>완료: %1 → %2</source>
        <translation>Done: %1 → %2</translation>
    </message>
    <message>
        <source>완료: %1</source>
        <translation>Done: %1</translation>
    </message>
    <message>
        <source>실패: %1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>시작 안 함: %1</source>
        <translation>Not started: %1</translation>
    </message>
    <message>
        <source>취소: %1</source>
        <translation>Cancelled: %1</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>%1시간 %2분</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1초</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1분 %2초</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>남은 시간: %1</source>
        <translation>Time left: %1</translation>
    </message>
    <message>
        <source>크기 맞추는 중 (재인코딩)</source>
        <translation>Fitting to size (re-encoding)</translation>
    </message>
    <message>
        <source>%1/%2 패스</source>
        <translation>Pass %1/%2</translation>
    </message>
    <message>
        <source>후처리 중</source>
        <translation>Post-processing</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>가능한 최고 해상도로 다운로드</source>
        <translation>Download at the highest available resolution</translation>
    </message>
    <message>
        <source>1080p 이하 해상도</source>
        <translation>Resolution up to 1080p</translation>
    </message>
    <message>
        <source>720p 이하 해상도</source>
        <translation>Resolution up to 720p</translation>
    </message>
    <message>
        <source>480p 이하 해상도</source>
        <translation>Resolution up to 480p</translation>
    </message>
    <message>
        <source>360p 이하 해상도 (작은 파일)</source>
        <translation>Resolution up to 360p (small file)</translation>
    </message>
</context>
<context>
    <name>QualityMode</name>
    <message>
        <source>품질 기반 (권장)</source>
        <translation>Quality-based (recommended)</translation>
    </message>
    <message>
        <source>비트레이트</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>용량 기반</source>
        <translation>Size-based</translation>
    </message>
    <message>
        <source>목표 크기</source>
        <translation>Target size</translation>
    </message>
    <message>
        <source>파일 크기 지정</source>
        <translation>Set the file size</translation>
    </message>
</context>
<context>
    <name>QueueActivityLine</name>
    <message>
        <source>대기 중</source>
        <translation>Waiting</translation>
    </message>
    <message numerus="yes">
        <source>%n개 작업 중</source>
        <translation>
            <numerusform>%n running</numerusform>
            <numerusform>%n running</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QueuePage</name>
    <message>
        <source>전체</source>
        <translation>All</translation>
    </message>
    <message>
        <source>대기</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>진행</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>작업 큐가 비어 있습니다</source>
        <translation>The queue is empty</translation>
    </message>
    <message>
        <source>변환 페이지에서 파일을 추가하세요</source>
        <translation>Add files on the Convert page</translation>
    </message>
    <message>
        <source>재개</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>버리기</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>작업 목록</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>해당 상태의 작업이 없습니다</source>
        <translation>No tasks with this status</translation>
    </message>
    <message>
        <source>일시정지</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>모두 취소</source>
        <translation>Cancel all</translation>
    </message>
    <message>
        <source>완료 삭제</source>
        <translation>Clear completed</translation>
    </message>
    <message>
        <source>일시정지됨</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>처리 중...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>모든 작업 완료</source>
        <translation>All tasks completed</translation>
    </message>
    <message>
        <source>대기 중</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>완료: %1 / 전체: %2</source>
        <translation>Done: %1 / Total: %2</translation>
    </message>
    <message numerus="yes">
        <source>이전 작업 %n개를 복원했습니다</source>
        <translation>
            <numerusform>Restored %n task from the last session</numerusform>
            <numerusform>Restored %n tasks from the last session</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultCheck</name>
    <message>
        <source>결과 파일이 완전하지 않습니다 (길이를 알 수 없음)</source>
        <translation>The result file is incomplete (unknown duration)</translation>
    </message>
    <message>
        <source>결과 파일이 완전하지 않습니다 (길이 %1, 예상 %2)</source>
        <translation>The result file is incomplete (duration %1, expected %2)</translation>
    </message>
    <message>
        <source>결과 파일이 완전하지 않습니다 (읽을 수 없는 파일)</source>
        <translation>The result file is incomplete (unreadable file)</translation>
    </message>
</context>
<context>
    <name>RotateAngle</name>
    <message>
        <source>없음</source>
        <translation>None</translation>
    </message>
    <message>
        <source>시계방향 90°</source>
        <translation>90° clockwise</translation>
    </message>
    <message>
        <source>반시계방향 90°</source>
        <translation>90° counterclockwise</translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>완료 %1 · 실패 %2 · 취소 %3</source>
        <translation>%1 done · %2 failed · %3 cancelled</translation>
    </message>
    <message>
        <source> · 시작 안 함 %1</source>
        <translation> · %1 not started</translation>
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
        <translation>Nothing selected</translation>
    </message>
    <message>
        <source>선택: %1</source>
        <translation>Selected: %1</translation>
    </message>
    <message>
        <source>선택: %1 · %2</source>
        <translation>Selected: %1 · %2</translation>
    </message>
    <message>
        <source>키보드 위치: %1 (Space 또는 Enter로 선택)</source>
        <translation>Keyboard at: %1 (Space or Enter to select)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>밝은 모드</source>
        <translation>Light mode</translation>
    </message>
    <message>
        <source>어두운 모드</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>시스템 설정에 따름</source>
        <translation>Follow system setting</translation>
    </message>
    <message>
        <source>필수 도구 (FFmpeg / yt-dlp)</source>
        <translation>Required tools (FFmpeg / yt-dlp)</translation>
    </message>
    <message>
        <source>일반</source>
        <translation>General</translation>
    </message>
    <message>
        <source>시스템 설정</source>
        <translation>System setting</translation>
    </message>
    <message>
        <source>테마</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>언어</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>최대 동시 작업 수</source>
        <translation>Maximum concurrent tasks</translation>
    </message>
    <message>
        <source>인코딩</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>GPU 가속 사용</source>
        <translation>Use GPU acceleration</translation>
    </message>
    <message>
        <source>하드웨어 인코더/디코더 사용</source>
        <translation>Use hardware encoders/decoders</translation>
    </message>
    <message>
        <source>기본 비디오 코덱</source>
        <translation>Default video codec</translation>
    </message>
    <message>
        <source>기본 오디오 코덱</source>
        <translation>Default audio codec</translation>
    </message>
    <message>
        <source>기본 출력 포맷</source>
        <translation>Default output format</translation>
    </message>
    <message>
        <source>기본 CRF 값</source>
        <translation>Default CRF value</translation>
    </message>
    <message>
        <source>%1 (낮을수록 고품질)</source>
        <translation>%1 (lower means higher quality)</translation>
    </message>
    <message>
        <source>기본 인코딩 속도</source>
        <translation>Default encoding speed</translation>
    </message>
    <message>
        <source>기본 2-pass 인코딩</source>
        <translation>Default two-pass encoding</translation>
    </message>
    <message>
        <source>더 좋은 품질, 시간 2배</source>
        <translation>Better quality, twice the time</translation>
    </message>
    <message>
        <source>경로</source>
        <translation>Paths</translation>
    </message>
    <message>
        <source>기본 출력 폴더</source>
        <translation>Default output folder</translation>
    </message>
    <message>
        <source>원본 파일과 같은 위치</source>
        <translation>Same folder as the source file</translation>
    </message>
    <message>
        <source>폴더 선택</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>FFmpeg 경로</source>
        <translation>FFmpeg path</translation>
    </message>
    <message>
        <source>자동 감지</source>
        <translation>Auto-detect</translation>
    </message>
    <message>
        <source>파일 선택</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>yt-dlp 경로</source>
        <translation>yt-dlp path</translation>
    </message>
    <message>
        <source>알림</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>완료 시 알림</source>
        <translation>Notify when done</translation>
    </message>
    <message>
        <source>작업 완료 시 시스템 알림 표시</source>
        <translation>Show a system notification when a task completes</translation>
    </message>
    <message>
        <source>완료 시 소리</source>
        <translation>Sound when done</translation>
    </message>
    <message>
        <source>작업 완료 시 효과음 재생</source>
        <translation>Play a sound when a task completes</translation>
    </message>
    <message>
        <source>완료 후 폴더 열기</source>
        <translation>Open folder when done</translation>
    </message>
    <message>
        <source>작업 완료 시 출력 폴더 자동 열기</source>
        <translation>Open the output folder automatically when a task completes</translation>
    </message>
    <message>
        <source>정보</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>버전 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>GPL 라이선스</source>
        <translation>GPL license</translation>
    </message>
    <message>
        <source>Unlicense</source>
        <translation>Unlicense</translation>
    </message>
    <message>
        <source>로그</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>변환, 다운로드, 플러그인 작업의 기록</source>
        <translation>A record of conversion, download and plugin tasks</translation>
    </message>
    <message>
        <source>로그 보기</source>
        <translation>View log</translation>
    </message>
    <message>
        <source>선호 하드웨어 가속</source>
        <translation>Preferred hardware acceleration</translation>
    </message>
    <message>
        <source>%1 (이 컴퓨터에서 확인되지 않음)</source>
        <translation>%1 (not detected on this computer)</translation>
    </message>
    <message>
        <source>지우기</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>준비 중</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>디렉토리 선택 기능은 추후 구현됩니다</source>
        <translation>Folder selection will be available in a later version</translation>
    </message>
    <message>
        <source>폴더를 선택하지 못했습니다</source>
        <translation>Could not choose a folder</translation>
    </message>
    <message>
        <source>파일 선택 기능은 추후 구현됩니다</source>
        <translation>File selection will be available in a later version</translation>
    </message>
    <message>
        <source>파일을 선택하지 못했습니다</source>
        <translation>Could not choose a file</translation>
    </message>
    <message>
        <source>이 파일은 사용할 수 없습니다</source>
        <translation>This file cannot be used</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>설정을 저장하지 못했습니다: %1</source>
        <translation>Could not save the settings: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n개</source>
        <translation>
            <numerusform>%n</numerusform>
            <numerusform>%n</numerusform>
        </translation>
    </message>
    <message>
        <source>설정</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>SettingsProvider</name>
    <message>
        <source>파일이 없습니다: %1</source>
        <translation>File does not exist: %1</translation>
    </message>
    <message>
        <source>실행할 수 있는 프로그램이 아닙니다: %1</source>
        <translation>Not an executable program: %1</translation>
    </message>
</context>
<context>
    <name>SidebarBottom</name>
    <message>
        <source>시스템 도구 상태</source>
        <translation>Tool status</translation>
    </message>
    <message>
        <source>도구 설치하기</source>
        <translation>Install tools</translation>
    </message>
    <message>
        <source>설치됨</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>미설치</source>
        <translation>Not installed</translation>
    </message>
</context>
<context>
    <name>SortOption</name>
    <message>
        <source>이름 (오름차순)</source>
        <translation>Name (ascending)</translation>
    </message>
    <message>
        <source>이름 (내림차순)</source>
        <translation>Name (descending)</translation>
    </message>
    <message>
        <source>날짜 (오름차순)</source>
        <translation>Date (ascending)</translation>
    </message>
    <message>
        <source>날짜 (내림차순)</source>
        <translation>Date (descending)</translation>
    </message>
    <message>
        <source>크기 (오름차순)</source>
        <translation>Size (ascending)</translation>
    </message>
    <message>
        <source>크기 (내림차순)</source>
        <translation>Size (descending)</translation>
    </message>
    <message>
        <source>길이 (오름차순)</source>
        <translation>Duration (ascending)</translation>
    </message>
    <message>
        <source>길이 (내림차순)</source>
        <translation>Duration (descending)</translation>
    </message>
</context>
<context>
    <name>TargetSizePlan</name>
    <message>
        <source>목표 크기에 맞추려면 영상의 길이를 알아야 하는데, 이 파일은 길이를 알 수 없습니다</source>
        <translation>A target size needs the video&apos;s duration, but this file&apos;s duration is unknown</translation>
    </message>
    <message>
        <source>목표 크기가 너무 작습니다: 오디오만으로 %1MB가 필요합니다</source>
        <translation>Target size too small: the audio alone needs %1 MB</translation>
    </message>
    <message>
        <source>목표 크기가 너무 작습니다: 이 영상에는 최소 %1MB가 필요합니다</source>
        <translation>Target size too small: this video needs at least %1 MB</translation>
    </message>
    <message>
        <source> (해상도를 %1 이하로 낮추면 이 크기로 변환할 수 있습니다)</source>
        <translation> (at %1 or lower resolution, it can be converted to this size)</translation>
    </message>
</context>
<context>
    <name>TaskListProgress</name>
    <message>
        <source>%1 진행 중</source>
        <translation>%1 in progress</translation>
    </message>
    <message>
        <source>%1 대기</source>
        <translation>%1 waiting</translation>
    </message>
    <message>
        <source>%1 완료</source>
        <translation>%1 done</translation>
    </message>
    <message>
        <source>%1 실패</source>
        <translation>%1 failed</translation>
    </message>
    <message>
        <source>작업 현황</source>
        <translation>Task overview</translation>
    </message>
    <message>
        <source>전체 진행률</source>
        <translation>Overall progress</translation>
    </message>
    <message>
        <source>작업 목록</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>진행 중인 작업이 없습니다</source>
        <translation>No tasks in progress</translation>
    </message>
    <message>
        <source>%1 / %2 완료</source>
        <translation>%1 / %2 done</translation>
    </message>
</context>
<context>
    <name>TaskQueueService</name>
    <message>
        <source>중단됨 (프로그램이 종료됨)</source>
        <translation>Interrupted (the app was closed)</translation>
    </message>
</context>
<context>
    <name>TaskRowItem</name>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>재시도</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>일시정지</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>재개</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>폴더에서 보기</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>알 수 없는 오류</source>
        <translation>Unknown error</translation>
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
        <translation>Waiting</translation>
    </message>
    <message>
        <source>큐에 추가됨</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>진행 중</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>일시정지</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>완료</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>실패</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>취소됨</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>TimeInput</name>
    <message>
        <source>시</source>
        <translation>h</translation>
    </message>
    <message>
        <source>분</source>
        <translation>min</translation>
    </message>
    <message>
        <source>초</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>ToolInstallationProvider</name>
    <message>
        <source>준비 중...</source>
        <translation>Preparing...</translation>
    </message>
    <message>
        <source>FFmpeg 다운로드 중... (약 25MB)</source>
        <translation>Downloading FFmpeg... (about 25 MB)</translation>
    </message>
    <message>
        <source>FFprobe 다운로드 중...</source>
        <translation>Downloading FFprobe...</translation>
    </message>
    <message>
        <source>yt-dlp 다운로드 중...</source>
        <translation>Downloading yt-dlp...</translation>
    </message>
    <message>
        <source>모든 설치가 완료되었습니다!</source>
        <translation>All tools have been installed!</translation>
    </message>
    <message>
        <source>설치 실패: %1</source>
        <translation>Installation failed: %1</translation>
    </message>
</context>
<context>
    <name>ToolPanelProvider</name>
    <message>
        <source>FFmpeg 다운로드 실패</source>
        <translation>FFmpeg download failed</translation>
    </message>
    <message>
        <source>yt-dlp 다운로드 실패</source>
        <translation>yt-dlp download failed</translation>
    </message>
    <message>
        <source>FFmpeg 다운로드 중...</source>
        <translation>Downloading FFmpeg...</translation>
    </message>
    <message>
        <source>FFprobe 다운로드 중...</source>
        <translation>Downloading FFprobe...</translation>
    </message>
    <message>
        <source>yt-dlp 다운로드 중...</source>
        <translation>Downloading yt-dlp...</translation>
    </message>
    <message>
        <source>설치 완료</source>
        <translation>Installation completed</translation>
    </message>
</context>
<context>
    <name>ToolsCommand</name>
    <message>
        <source>[install TOOL…] [옵션]</source>
        <translation>[install TOOL…] [options]</translation>
    </message>
    <message>
        <source>ffmpeg, ffprobe, yt-dlp를 어디서 찾았는지와 이 컴퓨터에서 쓸 수 있는 하드웨어 인코더를 보여 주거나, 도구 폴더에 설치합니다.</source>
        <translation>Show where ffmpeg, ffprobe and yt-dlp were found and which hardware encoders work on this computer, or install the tools into the tools folder.</translation>
    </message>
    <message>
        <source>설치할 도구: </source>
        <translation>tools to install: </translation>
    </message>
    <message>
        <source>결과를 JSON으로 씁니다</source>
        <translation>write the result as JSON</translation>
    </message>
    <message>
        <source>알 수 없는 하위 명령입니다: </source>
        <translation>Unknown subcommand: </translation>
    </message>
    <message>
        <source>설치할 도구를 지정하세요: </source>
        <translation>Specify the tools to install: </translation>
    </message>
    <message>
        <source>알 수 없는 도구입니다: %1 (가능한 값: %2)</source>
        <translation>Unknown tool: %1 (possible values: %2)</translation>
    </message>
    <message>
        <source>없음</source>
        <translation>None</translation>
    </message>
    <message>
        <source>하드웨어</source>
        <translation>hardware</translation>
    </message>
    <message>
        <source>사용 가능</source>
        <translation>available</translation>
    </message>
    <message>
        <source>확인 안 됨</source>
        <translation>not verified</translation>
    </message>
    <message>
        <source>내려받아 설치하는 중</source>
        <translation>Downloading and installing</translation>
    </message>
</context>
<context>
    <name>VideoCodec</name>
    <message>
        <source>스트림 복사</source>
        <translation>Stream copy</translation>
    </message>
</context>
<context>
    <name>VideoSettingsPanel</name>
    <message>
        <source>하드웨어 가속</source>
        <translation>Hardware acceleration</translation>
    </message>
    <message>
        <source>비디오 설정</source>
        <translation>Video settings</translation>
    </message>
    <message>
        <source>코덱</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>H.264</source>
        <translation>H.264</translation>
    </message>
    <message>
        <source>가장 호환성 높음</source>
        <translation>Most compatible</translation>
    </message>
    <message>
        <source>H.265</source>
        <translation>H.265</translation>
    </message>
    <message>
        <source>효율적 압축</source>
        <translation>Efficient compression</translation>
    </message>
    <message>
        <source>AV1</source>
        <translation>AV1</translation>
    </message>
    <message>
        <source>최신 코덱</source>
        <translation>Latest codec</translation>
    </message>
    <message>
        <source>VP9</source>
        <translation>VP9</translation>
    </message>
    <message>
        <source>WebM용</source>
        <translation>For WebM</translation>
    </message>
    <message>
        <source>품질 모드</source>
        <translation>Quality mode</translation>
    </message>
    <message>
        <source>CRF</source>
        <translation>CRF</translation>
    </message>
    <message>
        <source>일정한 품질</source>
        <translation>Constant quality</translation>
    </message>
    <message>
        <source>비트레이트</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>일정한 크기</source>
        <translation>Predictable size</translation>
    </message>
    <message>
        <source>목표 크기</source>
        <translation>Target size</translation>
    </message>
    <message>
        <source>파일 크기 지정</source>
        <translation>Set the file size</translation>
    </message>
    <message>
        <source>해상도</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>원본</source>
        <translation>Original</translation>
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
        <translation>Encoding speed</translation>
    </message>
    <message>
        <source>빠름</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>중간</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>권장</source>
        <translation>Recommended</translation>
    </message>
    <message>
        <source>느림</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>느릴수록 압축 효율이 높아집니다</source>
        <translation>Slower settings compress more efficiently</translation>
    </message>
    <message>
        <source>CRF (품질)</source>
        <translation>CRF (quality)</translation>
    </message>
    <message>
        <source>높음</source>
        <translation>High</translation>
    </message>
    <message>
        <source>낮음</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>비트레이트 (kbps)</source>
        <translation>Bit rate (kbps)</translation>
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
        <translation>Target file size (MB)</translation>
    </message>
    <message>
        <source>%1MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>소프트웨어 (CPU)</source>
        <translation>Software (CPU)</translation>
    </message>
    <message>
        <source>최고 품질</source>
        <translation>Highest quality</translation>
    </message>
    <message>
        <source>고품질</source>
        <translation>High quality</translation>
    </message>
    <message>
        <source>적당</source>
        <translation>Moderate</translation>
    </message>
    <message>
        <source>저품질</source>
        <translation>Low quality</translation>
    </message>
    <message>
        <source>매우 저품질</source>
        <translation>Very low quality</translation>
    </message>
    <message>
        <source>시각적으로 무손실에 가까움, 파일 크기 큼</source>
        <translation>Visually near-lossless, large file</translation>
    </message>
    <message>
        <source>권장 설정, 품질과 크기의 균형</source>
        <translation>Recommended, balances quality and size</translation>
    </message>
    <message>
        <source>적당한 품질, 작은 파일 크기</source>
        <translation>Moderate quality, small file</translation>
    </message>
    <message>
        <source>품질 손실 있음, 매우 작은 파일 크기</source>
        <translation>Visible quality loss, very small file</translation>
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
        <translation>Convert, edit and download media files</translation>
    </message>
    <message>
        <source>변환 목록에 추가할 미디어 파일</source>
        <translation>Media files to add to the conversion list</translation>
    </message>
    <message>
        <source>[파일…]</source>
        <translation>[file…]</translation>
    </message>
    <message>
        <source>Virelta Pro 창이 이미 열려 있지만 응답하지 않습니다. 그 창을 닫고 다시 실행하세요.</source>
        <translation>A Virelta Pro window is already open but not responding. Close that window and start again.</translation>
    </message>
</context>
</TS>
